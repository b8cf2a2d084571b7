// The stage module's file formats — stage table, map (.pxm) and tile
// attributes (.pxa) — decoded from and encoded to memory buffers, so the game,
// the stage-builder tool and the fuzz targets share one reader per format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "stage/stage_table.h"

const size_t StageEntrySize = 116;
const size_t StageTableHeaderSize = 4;
const size_t AttributeCount = 256;
const size_t MapHeaderSize = 8;
const int MapLayerCount = 4;
const uint8_t MapVersionOneLayer = 0x10;
const uint8_t MapVersionFourLayers = 0x20;

// Stage tables whose count promises more entries than the file holds keep at
// most this many zero-filled entries beyond the file's own.
const uint32_t StageTableZeroFillLimit = 65536;
// A map header may promise more cells than the file holds (the missing cells
// read as 0) only up to this many cells per layer.
const uint32_t MapCellsBeyondFileLimit = 1u << 20;

// Little-endian reader over a buffer; bytes past the end read as 0.
struct ByteReader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;

    ByteReader(const uint8_t* d, size_t n) : data(d), size(n) {}
    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    // Copies n bytes, zero-filling what the buffer lacks.
    void bytes(void* out, size_t n);
};

struct StageTableImage {
    uint32_t storedCount = 0;         // the count field as stored
    std::vector<StageEntry> entries;  // the count kept in memory
};

// Decodes a stage table; entries the buffer lacks are zero bytes, and a count
// beyond the file's entries plus zeroFillLimit is cut to that.
StageTableImage decodeStageTable(const uint8_t* data, size_t size,
                                 uint32_t zeroFillLimit = StageTableZeroFillLimit);
void decodeStageEntry(ByteReader& in, StageEntry& entry);
// The 116 bytes of an entry as stored.
void encodeStageEntry(const StageEntry& entry, uint8_t out[StageEntrySize]);
std::vector<uint8_t> encodeStageTable(const std::vector<StageEntry>& entries);

// The text of a name field: its bytes up to the first NUL, never past size.
std::string fieldText(const char* field, size_t size);
// False for a name that could reach outside its folder: one holding "/" or
// "\", or the whole name "..". Dots inside a name ("x..y") are harmless.
bool isSafeStageName(const std::string& name);

// The files a stage entry names, relative to the game folder.
struct StageFilePaths {
    std::string attributes;  // data/Stage/<tileset>.pxa
    std::string map;         // data/Stage/<file>.pxm
    std::string tileset;     // data/Stage/Prt<tileset>.png
    std::string background;  // data/<background>.png
    std::string sheet1;      // data/npc/Npc<sheet>.png
    std::string sheet2;
    std::string placements;  // data/Stage/<file>.pxe
    std::string script;      // data/Stage/<file>.tsc
};
// The paths as named; callers check the names with isSafeStageName first.
StageFilePaths stageFilePaths(const StageEntry& entry);

// Tile attributes: up to 256 bytes, the rest 0.
void decodeAttributes(const uint8_t* data, size_t size, uint8_t out[AttributeCount]);

struct MapImage {
    int32_t width = 0;   // tiles
    int32_t height = 0;  // tiles
    std::vector<uint8_t> layers[MapLayerCount];
};

enum MapDecodeResult {
    MapDecodedFourLayers,
    MapDecodedOneLayer,  // converted by attribute; the file should be rewritten
    MapTooLarge,         // the header promises far more than the file holds
};

// Header fields of a .pxm buffer.
uint8_t mapVersion(const uint8_t* data, size_t size);
// Decodes a .pxm; an old one-layer map is split into layers 1 and 2 by the
// attributes of its tiles. Cells the file lacks are 0; a header promising
// more cells per layer than the file has bytes is refused (MapTooLarge) when
// it promises more than cellsBeyondFile.
MapDecodeResult decodeMap(const uint8_t* data, size_t size, const uint8_t attributes[AttributeCount],
                          MapImage& map, uint32_t cellsBeyondFile = MapCellsBeyondFileLimit);
// The four-layer file: "PXM", 0x20, width and height (low 16 bits), layers.
std::vector<uint8_t> encodeMap(const MapImage& map);
