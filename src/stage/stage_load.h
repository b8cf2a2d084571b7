// Loading a stage from its files and saving its map.
#pragma once

#include <string>

struct StageEntry;

// Replaces the loaded stage by stage n; every failure is fatal.
void loadStage(int n);
// Why loading the entry would end the program, or "" when it would not: an
// unsafe tileset or file name, or a missing .pxa, .pxm, .pxe or .tsc.
std::string stageEntryProblem(const StageEntry& entry);
// Writes the map to its .pxm and the current stage's entry into the stage
// table, both through temporary files: on any failure (logged) neither file
// changes and the result is false. A stage missing from the table or with an
// unsafe file name is logged and nothing is written.
bool saveMap();
// "data/Stage/<filename>.pxe" of stage n, or of the current stage when n < 0;
// "" with a log line when that stage is not in the table or its name is unsafe.
std::string placementPath(int n);
