/*
 * Builds the stage data files that the stage tests load, inside the test's working folder. The
 * stage table goes to data/dsmap.bin as a little-endian count followed by the raw StageEntry
 * records. Maps (.pxm) get a PXM header, attribute files (.pxa) are 256 bytes, and each stage also
 * gets a placement file and an empty script. StageTest creates data, data/Stage and data/npc, and
 * puts the editor mode, zoom, camera and every surface back to playing defaults before and after
 * each test. makeTileset paints each 32-pixel cell with a colour derived from its column and row,
 * so a drawn tile can be identified by colour.
 */
#include "stage_fixture.h"

#include <allegro.h>
#include <sys/stat.h>

#include <cstring>

#include "editor/editor_state.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"

namespace {

void setName(char* field, size_t size, const std::string& name) {
    // The field is zeroed first, so a short name is followed by zeros. The copy is capped at size
    // bytes, so a name of size bytes or longer ends with no terminating zero.
    std::memset(field, 0, size);
    std::memcpy(field, name.data(), std::min(name.size(), size));
}

}  // namespace

StageEntry makeEntry(const std::string& tileset, const std::string& filename, int scrollType) {
    StageEntry entry;
    // The whole struct, padding included, is zeroed because writeTable copies its raw bytes into
    // the file.
    std::memset(&entry, 0, sizeof entry);
    setName(entry.tileset, sizeof entry.tileset, tileset);
    setName(entry.filename, sizeof entry.filename, filename);
    entry.scrollType = int8_t(scrollType);
    // For filename "Test" this gives background "bkTest" and map name "Map Test".
    setName(entry.bgName, sizeof entry.bgName, "bk" + filename);
    setName(entry.npc1, sizeof entry.npc1, "One");
    setName(entry.npc2, sizeof entry.npc2, "Two");
    setName(entry.mapName, sizeof entry.mapName, "Map " + filename);
    return entry;
}

void writeTable(const std::vector<StageEntry>& entries) {
    std::vector<uint8_t> bytes;
    // The table is a 32-bit little-endian entry count followed by each entry's bytes exactly as
    // they lie in memory.
    putLE32(bytes, uint32_t(entries.size()));
    for (const StageEntry& entry : entries) {
        const uint8_t* raw = reinterpret_cast<const uint8_t*>(&entry);
        bytes.insert(bytes.end(), raw, raw + sizeof entry);
    }
    writeBytes("data/dsmap.bin", bytes);
}

void writeMap(const std::string& name, int width, int height,
              const std::vector<std::vector<uint8_t>>& layers, uint8_t version) {
    // A 4 x 1 map at version 0x10 begins with the bytes P X M 0x10 4 0 1 0. The layers are then
    // appended back to back, with no check against width times height.
    std::vector<uint8_t> bytes = {'P', 'X', 'M', version};
    putLE16(bytes, uint32_t(width));
    putLE16(bytes, uint32_t(height));
    for (const std::vector<uint8_t>& layer : layers)
        bytes.insert(bytes.end(), layer.begin(), layer.end());
    writeBytes("data/Stage/" + name + ".pxm", bytes);
}

void writeAttributes(const std::string& tileset, const std::vector<std::pair<int, int>>& values) {
    // Every tile not listed keeps attribute 0.
    std::vector<uint8_t> bytes(256, 0);
    for (const auto& value : values)
        bytes[size_t(value.first)] = uint8_t(value.second);
    writeBytes("data/Stage/" + tileset + ".pxa", bytes);
}

void writePlacements(const std::string& name) {
    // The placement file is the four-byte header P X E 0x10 followed by two zero bytes; the script
    // is empty.
    writeBytes("data/Stage/" + name + ".pxe", {'P', 'X', 'E', 0x10, 0, 0});
    writeBytes("data/Stage/" + name + ".tsc", {});
}

void writeSimpleStage(const std::string& tileset, const std::string& name, int width, int height,
                      uint8_t tile) {
    // Only the chosen tile gets attribute 0x41.
    writeAttributes(tileset, {{tile, 0x41}});
    std::vector<uint8_t> layer(size_t(width * height), tile);
    // The same layer is written four times, at writeMap's default version 0x20.
    writeMap(name, width, height, {layer, layer, layer, layer});
    writePlacements(name);
}

void StageTest::SetUp() {
    TempDirTest::SetUp();
    mkdir("data", 0777);
    mkdir("data/Stage", 0777);
    mkdir("data/npc", 0777);
    setEditorMode(EditorPlaying);
    setEditorZoom(32);
    resetCamera();
}

void StageTest::TearDown() {
    // The back buffer and every surface are cleared to null, so the next test starts with no
    // images.
    setBackBuffer(nullptr);
    for (SurfaceId id = 0; id < SurfaceCount; ++id)
        setSurface(id, nullptr);
    setEditorMode(EditorPlaying);
    setEditorZoom(32);
    resetCamera();
    TempDirTest::TearDown();
}

int cellColour(int column, int row) {
    // Cell (1, 2) gives makecol24(24, 40, 0x40). Red and green are 16 apart per column or row, so
    // 16 columns stay under 256.
    return makecol24(column * 16 + 8, row * 16 + 8, 0x40);
}

BITMAP* makeTileset(int columns, int rows) {
    // create_bitmap uses the colour depth currently set in Allegro.
    BITMAP* tileset = create_bitmap(columns * 32, rows * 32);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            rectfill(tileset, c * 32, r * 32, c * 32 + 31, r * 32 + 31, cellColour(c, r));
    return tileset;
}
