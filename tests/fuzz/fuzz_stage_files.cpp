// Fuzz target for the stage module's file readers: the first byte picks the
// format (stage table, map, tile attributes), the rest is the file. Whatever
// a reader accepts must encode and decode back to the same contents.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "stage/stage_files.h"

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

void fuzzTable(const uint8_t* data, size_t size) {
    // Small allowances beyond the file keep each run fast; the checks are
    // the same as with the game's.
    const uint32_t zeroFill = 64;
    StageTableImage table = decodeStageTable(data, size, zeroFill);
    size_t supplied = size > 4 ? (size - 4 + StageEntrySize - 1) / StageEntrySize : 0;
    check(table.entries.size() <= table.storedCount);
    check(table.entries.size() <= supplied + zeroFill);
    std::vector<uint8_t> again = encodeStageTable(table.entries);
    StageTableImage reread = decodeStageTable(again.data(), again.size());
    check(reread.entries.size() == table.entries.size());
    check(table.entries.empty() ||
          std::memcmp(reread.entries.data(), table.entries.data(),
                      table.entries.size() * sizeof(StageEntry)) == 0);
    for (const StageEntry& entry : table.entries)
        check(fieldText(entry.tileset, sizeof entry.tileset).size() <= sizeof entry.tileset);
}

void fuzzMap(const uint8_t* data, size_t size) {
    // The attributes come from the front of the input, the map from the rest.
    uint8_t attributes[AttributeCount];
    size_t split = size < AttributeCount ? size : AttributeCount;
    decodeAttributes(data, split, attributes);
    MapImage map;
    MapDecodeResult result = decodeMap(data + split, size - split, attributes, map, 4096);
    if (result == MapTooLarge)
        return;
    size_t cells = size_t(map.width) * size_t(map.height);
    for (const std::vector<uint8_t>& layer : map.layers)
        check(layer.size() == cells);
    std::vector<uint8_t> file = encodeMap(map);
    check(file.size() == MapHeaderSize + 4 * cells);
    MapImage reread;
    check(decodeMap(file.data(), file.size(), attributes, reread) == MapDecodedFourLayers);
    for (int k = 0; k < MapLayerCount; ++k)
        check(reread.layers[k] == map.layers[k]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    switch (data[0] % 3) {
    case 0:
        fuzzTable(data + 1, size - 1);
        break;
    case 1:
        fuzzMap(data + 1, size - 1);
        break;
    default: {
        uint8_t attributes[AttributeCount];
        decodeAttributes(data + 1, size - 1, attributes);
        check(size - 1 < AttributeCount || std::memcmp(attributes, data + 1, AttributeCount) == 0);
    }
    }
    return 0;
}
