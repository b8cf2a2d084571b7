// Fuzz target for the entity files: every input is read both as a placement
// file (.pxe) and as the entity table (npc.tbl); what is read must write back
// to the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "entity/entity_table.h"
#include "entity/placements.h"

namespace {

std::FILE* openBytes(const uint8_t* data, size_t size) {
    static const uint8_t none = 0;
    // A zero-sized memory file is refused on some C libraries.
    return size == 0 ? fmemopen(const_cast<uint8_t*>(&none), 1, "rb")
                     : fmemopen(const_cast<uint8_t*>(data), size, "rb");
}

std::string writtenTable(const EntityTable& table) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    writeEntityTable(out, table);
    std::fclose(out);
    std::string bytes(buffer, size);
    std::free(buffer);
    return bytes;
}

void fuzzPlacements(const uint8_t* data, size_t size) {
    std::FILE* file = openBytes(data, size);
    if (file == nullptr)
        return;
    PlacementSet set;
    readPlacementsFrom(file, set);
    std::fclose(file);
    if (set.count != int16_t(set.entries.size()))
        __builtin_trap();
    const bool old = set.header[3] == PlacementVersionOld;
    const size_t headerBytes = old ? 8 : 6, entryBytes = old ? 12 : 13;
    if (!set.entries.empty() && headerBytes + set.entries.size() * entryBytes > size)
        __builtin_trap();  // more entries than the input holds
    for (size_t i = 0; i < set.entries.size(); ++i)
        if (set.entries[i].index != int32_t(i))
            __builtin_trap();
}

void fuzzTable(const uint8_t* data, size_t size) {
    std::FILE* file = openBytes(data, size);
    if (file == nullptr)
        return;
    static EntityTable table;
    bool complete = readEntityTable(file, table);
    std::fclose(file);
    if (complete != (size >= size_t(EntityTableFileSize)))
        __builtin_trap();
    if (complete && writtenTable(table) != std::string(reinterpret_cast<const char*>(data),
                                                       size_t(EntityTableFileSize)))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzPlacements(data, size);
    fuzzTable(data, size);
    return 0;
}
