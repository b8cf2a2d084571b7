// Stage folders for the benchmarks: generated stages of a small and a large
// map, and the game's own data folder.
#pragma once

#include <string>

// Writes stage 0 (40 x 30) and stage 1 (500 x 500) into a new temporary
// folder that becomes the working directory; returns the folder.
std::string makeBenchStages();

// The game's own data folder, beside the sources.
std::string gameFolder();
