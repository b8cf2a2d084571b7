// Stages as Tiled maps: the four layers as CSV tile layers, the tileset as an
// external .tsx with each tile's attribute, the placements as an object
// group. Export and import work on texts, so the importer is easy to fuzz.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game_stage.h"

const int TmxTileSize = 32;  // pixels of a tile in the tileset image
const char* const TmxLayerNames[MapLayerCount] = {"Layer 1", "Layer 2", "Layer 3", "Layer 4"};
const char* const TmxObjectGroup = "Entities";
const char* const TmxAttributeProperty = "attribute";
// Tiles of a map at most (per layer) that import accepts.
const uint64_t TmxCellLimit = 1u << 20;

// What an exported map is made of.
using TmxStage = StageData;

struct TsxImage {
    std::string source;  // the image path as written in the .tsx
    int width = 0;       // pixels
    int height = 0;
};

// The .tmx text; tsxSource is the tileset's path as written in the map, and
// names[kind] (when present and not empty) names each placement's object.
std::string exportTmx(const TmxStage& stage, const std::string& tsxSource,
                      const std::vector<std::string>& names);
// The .tsx text of the tileset `name`.
std::string exportTsx(const std::string& name, const TsxImage& image,
                      const uint8_t attributes[AttributeCount]);

// Reads the text of a tileset named in a map; false when it cannot.
using TsxReader = std::function<bool(const std::string& source, std::string& text)>;

// Reads a map back. expectedImage is the file name the tileset's image must
// have (e.g. "PrtTown.png"). False with a message when the map does not fit
// a stage: size, layers, tileset, tiles, objects or their properties.
bool importTmx(const std::string& tmxText, const TsxReader& readTsx, const std::string& expectedImage,
               TmxStage& stage, std::string& error);
