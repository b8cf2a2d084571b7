// A stage of a game folder's table, found by number, and its map files read
// into memory: what the export, the import and the render share.
#pragma once

#include <string>
#include <vector>

#include "entity/placements.h"
#include "stage/stage_files.h"

// The entry of one stage and the paths of its files.
struct StageFiles {
    std::string gameDir;
    int number = 0;
    StageEntry entry;
    StageFilePaths paths;
    std::string tilesetName;
    std::string fileName;  // the entry's map file name, without folder or extension

    // A path relative to the game folder, as a path to open.
    std::string path(const std::string& rel) const { return gameDir + "/" + rel; }
};

// The game folder's stage table; false with a message naming the file.
bool readGameStageTable(const std::string& gameDir, std::vector<StageEntry>& entries,
                        std::string& error);
// Stage `number` of the table; false with a message when its names reach
// outside their folders.
bool stageOfTable(const std::string& gameDir, const std::vector<StageEntry>& entries, int number,
                  StageFiles& stage, std::string& error);
// Finds stage `number` (decimal text) in the game's table; false with a
// message naming the table or the stage.
bool findStage(const std::string& gameDir, const std::string& number, StageFiles& stage,
               std::string& error);

// The map layers, tile attributes and placements of a stage.
struct StageData {
    MapImage map;
    uint8_t attributes[AttributeCount] = {};
    std::vector<Placement> placements;
};

// Reads the stage's attribute table and map, and its placements when
// withPlacements; false with a message naming the file that is missing or
// cannot be read.
bool readStageData(const StageFiles& files, bool withPlacements, StageData& data,
                   std::string& error);
// Reads the stage's placement file; false with a message naming it.
bool readStagePlacements(const StageFiles& files, std::vector<Placement>& placements,
                         std::string& error);
