// Entity placement files (.pxe): reading, writing, the current stage's
// placement set and spawning its entities.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One entry of a placement file.
struct Placement {
    int16_t tileX = 0;
    int16_t tileY = 0;
    int16_t flagId = 0;  // game flag tested by the creation bits
    int16_t event = 0;
    int16_t kind = 0;
    int16_t bits = 0;    // EntityBits merged into the table's
    uint8_t layer = 0;   // the editors' layer value; 1 in version-0 files
    int32_t index = 0;   // position in the file, from 0
};

// A placement file in memory.
struct PlacementSet {
    uint8_t header[4] = {0, 0, 0, 0};  // "PXE" and the version, as read
    int16_t count = 0;                 // number of entries
    std::vector<Placement> entries;
};

enum PlacementVersion : uint8_t {
    PlacementVersionOld = 0x00,   // 12-byte entries, layer 1
    PlacementVersionLayer = 0x10, // 13-byte entries with their layer
};

// Reads a placement file; a missing file is fatal ("PxeFile couldn't find
// <path>").
void readPlacements(PlacementSet& set, const std::string& path);
// Reads placements from an open file. An unknown version or a negative count
// gives no entries; a count beyond the end of the file gives only the entries
// the file holds.
void readPlacementsFrom(std::FILE* file, PlacementSet& set);
// Writes the set as a version-0x10 file through a temporary file renamed over
// `path`; false (and `path` untouched) when it cannot be written.
bool writePlacements(const PlacementSet& set, const std::string& path);

// Creates the set's entities in list 0 by the creation rules of their bits.
void spawnPlacements(const PlacementSet& set);

// The loaded stage's placement set, for the editors.
PlacementSet& currentPlacements();
// Stage loading, after the lists were emptied: reads the .pxe at `path`,
// keeps it as the current set and spawns it.
void loadStagePlacements(const std::string& path);
// How many times loadStagePlacements has run; the entity editor takes a new
// copy of the set when it changes.
uint32_t placementLoads();
