// The page that shows every rendered stage of a game: its name, number and
// size, its picture, and its doors, each linked to the stage it leads to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "entity/placements.h"

// A "<TRA" in a stage's script: the way to another stage.
struct StageDoor {
    int32_t event = 0;        // the script event holding it
    int32_t targetStage = 0;
    int32_t targetEvent = 0;
    int32_t arrivalX = 0;     // tiles
    int32_t arrivalY = 0;
    std::vector<Placement> placedAt;  // placements that run the event
};

// The doors of a stage from the plain text of its script, in script order.
std::vector<StageDoor> findDoors(const uint8_t* plainScript, size_t length,
                                 const std::vector<Placement>& placements);

struct IndexedStage {
    int number = 0;
    std::string name;      // the table's display name
    std::string fileName;  // the map's file name
    int widthTiles = 0;
    int heightTiles = 0;
    int pictureWidth = 0;  // pixels
    int pictureHeight = 0;
    std::string picture;   // the picture's file name beside the page
    std::vector<StageDoor> doors;
};

// The index page (HTML) of the stages, in the given order; a door whose
// stage is among them links to its section.
std::string indexPage(const std::vector<IndexedStage>& stages);
