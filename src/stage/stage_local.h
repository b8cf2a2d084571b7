// State shared by the stage module's files: the one loaded map.
#pragma once

#include <cstdint>

#include "stage/stage_files.h"

struct StageMap {
    MapImage map;            // width, height and the four layers
    bool hasLayers = false;  // false before the first load and while one is under way
    uint8_t attributes[AttributeCount] = {};
    int32_t tileAnimationCounter = 0;  // drawn frames, 0-31
};

extern StageMap stageMap;

// Sets the number of the loaded stage (stage loading only).
void setCurrentStage(int32_t n);
// Releases the layers and the attribute table.
void releaseStageMap();

// The map cells [firstX, endX) x [firstY, endY) whose tiles reach the back
// buffer's clip rectangle in the game's (unzoomed) layout.
void gameViewCells(int* firstX, int* endX, int* firstY, int* endY);
