// The text forms of the stage table, maps, tile attributes and placements.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stage/stage_files.h"
#include "stage/stage_table.h"
#include "text_input.h"

std::vector<StageEntry> parseStageTable(const TextSource& source);
std::string stageTableText(const std::vector<StageEntry>& entries);

MapImage parseMap(const TextSource& source);
std::string mapText(const MapImage& map);

std::vector<uint8_t> parseAttributes(const TextSource& source);
std::string attributesText(const uint8_t attributes[AttributeCount]);

// One entry of a placement file, as stored.
struct PlacementRecord {
    int16_t x, y, flagId, event, kind, bits;  // tiles; flag; event; kind; entity bits
    uint8_t layer;
};
std::vector<uint8_t> parsePlacements(const TextSource& source);
// The text of a .pxe file; false with a reason when it is malformed.
bool placementsText(const std::vector<uint8_t>& bytes, std::string& text, std::string& reason);
