// The stage table: read once at start-up, looked up by number, one entry
// written back by a map save.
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

bool stageTableWithCurrentEntry(std::vector<uint8_t>& bytes) {
    int32_t n = table.currentStage;
    if (n < 0 || n >= stageCount())
        return false;
    if (!readWholeFile(StageTablePath, bytes)) {
        logMessagef("Couldn't save stage entry %d: %s cannot be opened", n, StageTablePath);
        return false;
    }
    // Writing past the end would change the file's length: such an entry is
    // one the file never held, and it is left unsaved.
    size_t offset = StageTableHeaderSize + StageEntrySize * size_t(n);
    if (bytes.size() < offset + StageEntrySize) {
        logMessagef("Couldn't save stage entry %d: %s holds fewer entries", n, StageTablePath);
        return false;
    }
    encodeStageEntry(table.entries[size_t(n)], &bytes[offset]);
    return true;
}

const char* stageTablePath() {
    return StageTablePath;
}

int32_t currentStage() {
    return table.currentStage;
}

void setCurrentStage(int32_t n) {
    table.currentStage = n;
}
