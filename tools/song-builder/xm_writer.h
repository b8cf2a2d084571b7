// Writes a score and its instrument samples as an extended module (XM).
#pragma once

#include <cstdint>
#include <vector>

#include "score.h"
#include "synth.h"

// The module's bytes; samples holds one sample per score instrument.
std::vector<uint8_t> writeModule(const Score& score, const std::vector<SynthSample>& samples);
