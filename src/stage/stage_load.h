// Loading a stage from its files and saving its map.
#pragma once

#include <string>

// Replaces the loaded stage by stage n; every failure is fatal.
void loadStage(int n);
// Writes the map to its .pxm (temporary file, then rename) and the current
// stage's table entry.
void saveMap();
// "data/Stage/<filename>.pxe" of stage n, or of the current stage when n < 0.
std::string placementPath(int n);
