// The stage table: read once at start-up, looked up by number, one entry
// written back in place by a map save.
#include "stage/stage_table.h"

#include <cstdio>
#include <vector>

#include "runtime/log.h"
#include "runtime/file_io.h"
#include "stage/stage_files.h"
#include "stage/stage_local.h"

namespace {

const char* const StageTablePath = "data/dsmap.bin";

struct StageTable {
    std::vector<StageEntry> entries;
    int32_t currentStage = 0;
};

StageTable table;

// Length of an open file, or -1.
long fileLength(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    return std::ftell(file);
}

}  // namespace

void loadStageTable() {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(StageTablePath, bytes))
        fatalError("Couldn't load mapdata!");
    table.entries = decodeStageTable(bytes.data(), bytes.size()).entries;
}

int32_t stageCount() {
    return int32_t(table.entries.size());
}

StageEntry& stageEntry(int n) {
    if (n < 0 || n >= stageCount())
        fatalError("Map number out of bounds");
    return table.entries[size_t(n)];
}

void saveStageEntry() {
    int32_t n = table.currentStage;
    if (n < 0 || n >= stageCount())
        return;
    std::FILE* file = std::fopen(StageTablePath, "r+b");
    if (!file) {
        logMessagef("Couldn't save stage entry %d: %s cannot be opened", n, StageTablePath);
        return;
    }
    // Writing past the end would change the file's length: such an entry is
    // one the file never held, and it is left unsaved.
    long offset = long(StageTableHeaderSize + StageEntrySize * size_t(n));
    if (fileLength(file) < offset + long(StageEntrySize)) {
        logMessagef("Couldn't save stage entry %d: %s holds fewer entries", n, StageTablePath);
        std::fclose(file);
        return;
    }
    uint8_t bytes[StageEntrySize];
    encodeStageEntry(table.entries[size_t(n)], bytes);
    bool ok = std::fseek(file, offset, SEEK_SET) == 0 &&
              std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
    ok = (std::fclose(file) == 0) && ok;
    if (!ok)
        logMessagef("Couldn't save stage entry %d into %s", n, StageTablePath);
}

int32_t currentStage() {
    return table.currentStage;
}

void setCurrentStage(int32_t n) {
    table.currentStage = n;
}
