// Writes the sound bank as a password-protected Allegro datafile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "recipes.h"

// One SAMP object per recipe, named "SFX00".."SFX78", 16-bit mono at the
// bank's rate, packed and protected with the packfile password. Writes a
// temporary file beside path and renames it; false when it cannot.
bool writeBank(const std::string& path, const std::vector<Recipe>& recipes,
               const std::vector<std::vector<int16_t>>& sounds);
