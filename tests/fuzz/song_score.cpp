// Fuzz target: the song builder's score parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "score.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Score score;
    std::string error;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (parseScore(text, score, error)) {
        // A parsed score is complete: every order names a pattern and every
        // pattern row exists for every channel.
        for (int index : score.order) {
            if (index < 0 || size_t(index) >= score.patterns.size())
                __builtin_trap();
        }
        for (const Pattern& pattern : score.patterns) {
            if (pattern.cells.size() != score.channels.size())
                __builtin_trap();
        }
    }
    return 0;
}
