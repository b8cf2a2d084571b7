// Renders a recipe into 16-bit mono frames at the bank's rate.
#pragma once

#include <cstdint>
#include <vector>

#include "recipes.h"

const int BankSampleRate = 22050;

std::vector<int16_t> renderRecipe(const Recipe& recipe);
