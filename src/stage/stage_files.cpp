// Readers and writers of the stage table, map and attribute files.
#include "stage/stage_files.h"

#include <algorithm>
#include <cstring>

// Reads past the end yield 0 but still advance pos. A truncated file therefore decodes as if
// zero-filled, and pos can exceed size.
uint8_t ByteReader::u8() {
    return pos < size ? data[pos++] : (pos++, 0);
}

uint16_t ByteReader::u16() {
    // The low byte is read in its own statement because the order of two u8 calls inside one
    // expression would be unsequenced. Bytes 0x34 0x12 give 0x1234.
    uint16_t low = u8();
    return uint16_t(low | (u8() << 8));
}

uint32_t ByteReader::u32() {
    uint32_t low = u16();
    return low | (uint32_t(u16()) << 16);
}

void ByteReader::bytes(void* out, size_t n) {
    if (n == 0)
        return;
    uint8_t* dest = static_cast<uint8_t*>(out);
    // Copies what remains, zero-fills the rest, and always advances pos by the full n, so later
    // fields keep their offsets.
    size_t available = pos < size ? std::min(n, size - pos) : 0;
    if (available > 0)
        std::memcpy(dest, data + pos, available);
    std::memset(dest + available, 0, n - available);
    pos += n;
}

void decodeStageEntry(ByteReader& in, StageEntry& entry) {
    // The field order here must match encodeStageEntry exactly.
    in.bytes(entry.tileset, sizeof entry.tileset);
    in.bytes(entry.filename, sizeof entry.filename);
    entry.scrollType = int8_t(in.u8());
    in.bytes(entry.bgName, sizeof entry.bgName);
    in.bytes(entry.npc1, sizeof entry.npc1);
    in.bytes(entry.npc2, sizeof entry.npc2);
    entry.bossNo = int8_t(in.u8());
    in.bytes(entry.mapName, sizeof entry.mapName);
}

StageTableImage decodeStageTable(const uint8_t* data, size_t size, uint32_t zeroFillLimit) {
    ByteReader in(data, size);
    StageTableImage table;
    table.storedCount = in.u32();
    // Entries the file supplies, a partial last one included.
    uint64_t payload = size > StageTableHeaderSize ? size - StageTableHeaderSize : 0;
    // Rounds up, so a payload of two and a half entries supplies 3.
    uint64_t supplied = (payload + StageEntrySize - 1) / StageEntrySize;
    // Caps the header's count: with storedCount 100, supplied 3 and zeroFillLimit 10, 13 entries
    // are kept, and the last 10 read as all zeros. A count below supplied drops the extra entries.
    uint64_t kept = std::min<uint64_t>(table.storedCount, supplied + zeroFillLimit);
    table.entries.resize(size_t(kept));
    for (StageEntry& entry : table.entries)
        decodeStageEntry(in, entry);
    return table;
}

void encodeStageEntry(const StageEntry& entry, uint8_t out[StageEntrySize]) {
    // out must have room for StageEntrySize bytes, and fields are written back to back without
    // bounds checks.
    uint8_t* p = out;
    auto put = [&p](const void* field, size_t n) {
        std::memcpy(p, field, n);
        p += n;
    };
    put(entry.tileset, sizeof entry.tileset);
    put(entry.filename, sizeof entry.filename);
    *p++ = uint8_t(entry.scrollType);
    put(entry.bgName, sizeof entry.bgName);
    put(entry.npc1, sizeof entry.npc1);
    put(entry.npc2, sizeof entry.npc2);
    *p++ = uint8_t(entry.bossNo);
    put(entry.mapName, sizeof entry.mapName);
}

std::vector<uint8_t> encodeStageTable(const std::vector<StageEntry>& entries) {
    std::vector<uint8_t> out(StageTableHeaderSize + StageEntrySize * entries.size());
    uint32_t count = uint32_t(entries.size());
    // The count is stored little-endian in the first four bytes; any other header bytes stay zero
    // from the vector's initialisation.
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(count >> (8 * i));
    for (size_t n = 0; n < entries.size(); ++n)
        encodeStageEntry(entries[n], &out[StageTableHeaderSize + StageEntrySize * n]);
    return out;
}

std::string fieldText(const char* field, size_t size) {
    const void* end = std::memchr(field, 0, size);
    // A field with no zero byte uses its full size as the text.
    size_t length = end ? size_t(static_cast<const char*>(end) - field) : size;
    return std::string(field, length);
}

bool isSafeStageName(const std::string& name) {
    // Rejects names containing either slash character and the exact name "..".
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "..";
}

StageFilePaths stageFilePaths(const StageEntry& entry) {
    // The tileset field names both the attribute file and the Prt picture, while the filename
    // field names the map, placement and script files. Field texts go into the paths as they
    // stand.
    std::string tileset = fieldText(entry.tileset, sizeof entry.tileset);
    std::string filename = fieldText(entry.filename, sizeof entry.filename);
    StageFilePaths paths;
    paths.attributes = "data/Stage/" + tileset + ".pxa";
    paths.map = "data/Stage/" + filename + ".pxm";
    paths.placements = "data/Stage/" + filename + ".pxe";
    paths.script = "data/Stage/" + filename + ".tsc";
    paths.tileset = "data/Stage/Prt" + tileset + ".png";
    paths.background = "data/" + fieldText(entry.bgName, sizeof entry.bgName) + ".png";
    paths.sheet1 = "data/npc/Npc" + fieldText(entry.npc1, sizeof entry.npc1) + ".png";
    paths.sheet2 = "data/npc/Npc" + fieldText(entry.npc2, sizeof entry.npc2) + ".png";
    return paths;
}

void decodeAttributes(const uint8_t* data, size_t size, uint8_t out[AttributeCount]) {
    ByteReader in(data, size);
    // A short file leaves the remaining attributes zero.
    in.bytes(out, AttributeCount);
}

uint8_t mapVersion(const uint8_t* data, size_t size) {
    // Byte 3 follows the three-byte tag; a file of three bytes or fewer reports version 0.
    return size > 3 ? data[3] : 0;
}

namespace {

// Splits an old one-layer map: attributes below 32 go to layer 1, above 32 to
// layer 2; a tile whose attribute is exactly 32 is dropped.
void splitOneLayer(const std::vector<uint8_t>& tiles, const uint8_t attributes[AttributeCount],
                   MapImage& map) {
    // Only layers 1 and 2 are written, so layers 0 and 3 keep the zeros decodeMap assigned.
    for (size_t i = 0; i < tiles.size(); ++i) {
        uint8_t t = tiles[i];
        if (attributes[t] < 32)
            map.layers[1][i] = t;
        else if (attributes[t] > 32)
            map.layers[2][i] = t;
    }
}

}  // namespace

MapDecodeResult decodeMap(const uint8_t* data, size_t size, const uint8_t attributes[AttributeCount],
                          MapImage& map, uint32_t cellsBeyondFile) {
    ByteReader in(data, size);
    // The three tag bytes are skipped without being checked.
    in.pos = 3;
    uint8_t version = in.u8();
    uint32_t width = in.u16();
    uint32_t height = in.u16();
    uint64_t cells = uint64_t(width) * height;
    uint64_t payload = size > MapHeaderSize ? size - MapHeaderSize : 0;
    // A map may claim more cells than the file's payload only up to cellsBeyondFile. For example,
    // 100 × 50 = 5000 cells against a 3000-byte payload fails with a limit of 4000 and passes with
    // 6000, and the missing cells then read as zero.
    if (cells > payload && cells > cellsBeyondFile)
        return MapTooLarge;
    map.width = int32_t(width);
    map.height = int32_t(height);
    for (std::vector<uint8_t>& layer : map.layers)
        layer.assign(size_t(cells), 0);
    // A one-layer file is a single block of cells bytes, split between layers by attribute.
    if (version == MapVersionOneLayer) {
        std::vector<uint8_t> scratch(static_cast<size_t>(cells));
        in.bytes(scratch.data(), scratch.size());
        splitOneLayer(scratch, attributes, map);
        return MapDecodedOneLayer;
    }
    // Layers are read one after another, and any layer past the end of the data reads as zeros.
    for (std::vector<uint8_t>& layer : map.layers)
        in.bytes(layer.data(), layer.size());
    return MapDecodedFourLayers;
}

std::vector<uint8_t> encodeMap(const MapImage& map) {
    std::vector<uint8_t> out = {'P', 'X', 'M', MapVersionFourLayers};
    out.push_back(uint8_t(map.width));
    out.push_back(uint8_t(map.width >> 8));
    out.push_back(uint8_t(map.height));
    out.push_back(uint8_t(map.height >> 8));
    // Cells are counted from the 16-bit values just written, so the body matches the header. A
    // width of 300 is stored as 0x2C 0x01.
    size_t cells = size_t(uint16_t(map.width)) * uint16_t(map.height);
    for (const std::vector<uint8_t>& layer : map.layers) {
        // Each layer is cut or zero-padded to exactly cells bytes.
        size_t n = std::min(cells, layer.size());
        out.insert(out.end(), layer.begin(), layer.begin() + n);
        out.insert(out.end(), cells - n, 0);
    }
    return out;
}
