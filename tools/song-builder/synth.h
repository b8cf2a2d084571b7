// Instrument samples made from the score's synth names.
#pragma once

#include <cstdint>
#include <vector>

#include "score.h"

// A 16-bit mono sample ready for the module. Pitched samples hold a tone whose
// period is 32 frames, so that the module's middle C plays at middle C.
struct SynthSample {
    std::vector<int16_t> frames;
    int loopStart = 0;   // frames
    int loopLength = 0;  // frames; 0 plays once
    int relativeNote = 0;
    int finetune = 0;    // 1/128 semitone
};

SynthSample synthesize(const InstrumentDef& instrument);
