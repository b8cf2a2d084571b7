// Fuzz target: the sound-bank builder's recipe parser.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "recipes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<Recipe> recipes;
    std::string error;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (parseRecipes(text, recipes, error)) {
        // A parsed bank has every number once, in order, each with a part.
        if (recipes.size() != size_t(BankSoundCount))
            __builtin_trap();
        for (size_t i = 0; i < recipes.size(); ++i) {
            if (recipes[i].number != int(i) || recipes[i].parts.empty())
                __builtin_trap();
        }
    }
    return 0;
}
