// The stage table "data/dsmap.bin": one 116-byte entry per stage.
#pragma once

#include <cstdint>
#include <vector>

// One entry, byte for byte as in the file.
struct StageEntry {
    char tileset[16];
    char filename[16];
    int8_t scrollType;
    char bgName[16];
    char npc1[16];
    char npc2[16];
    int8_t bossNo;
    char mapName[34];
};
static_assert(sizeof(StageEntry) == 116, "a stage entry is 116 bytes on disk");

// Reads data/dsmap.bin; fatal "Couldn't load mapdata!" when it cannot be read.
void loadStageTable();
int32_t stageCount();
// The entry of stage n; fatal "Map number out of bounds" outside
// 0 <= n < stageCount().
StageEntry& stageEntry(int n);
// The bytes of data/dsmap.bin with the current stage's entry put in; false
// (logged) when the file cannot be read or never held that entry.
bool stageTableWithCurrentEntry(std::vector<uint8_t>& bytes);
const char* stageTablePath();

// The number of the loaded stage.
int32_t currentStage();
