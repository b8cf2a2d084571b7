// soundbank-builder: synthesizes the 79 sound effects from their recipes and
// writes the game's sound bank.
//   soundbank-builder RECIPES OUTPUT.dat          write the bank
//   soundbank-builder --check RECIPES BANK.dat    exit 1 unless BANK.dat is
//                                                 exactly what RECIPES make
#include <allegro.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "bank_writer.h"
#include "recipes.h"
#include "sound_synth.h"

namespace {

// Reads the whole file in binary mode, so the byte comparison in checkBank sees exactly what is on
// disk. It returns false only when the file cannot be opened.
bool readText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    return true;
}

// Reads, parses, renders and writes in that order, stopping at the first failure after printing
// its own message. parseRecipes hands back the recipes ordered by number, and sounds[i] is
// rendered from recipes[i], which is the pairing writeBank expects.
bool buildBank(const std::string& recipePath, const std::string& outPath) {
    std::string text, error;
    std::vector<Recipe> recipes;
    if (!readText(recipePath, text)) {
        std::fprintf(stderr, "soundbank-builder: cannot read %s\n", recipePath.c_str());
        return false;
    }
    if (!parseRecipes(text, recipes, error)) {
        std::fprintf(stderr, "%s: %s\n", recipePath.c_str(), error.c_str());
        return false;
    }
    std::vector<std::vector<int16_t>> sounds;
    for (const Recipe& recipe : recipes)
        sounds.push_back(renderRecipe(recipe));
    if (!writeBank(outPath, recipes, sounds)) {
        std::fprintf(stderr, "soundbank-builder: cannot write %s\n", outPath.c_str());
        return false;
    }
    return true;
}

// mkstemp creates a uniquely named empty file, so the fresh build gets a path no other run shares.
// The descriptor is closed at once because buildBank writes by name, through a temporary file
// renamed over this one. Every exit path removes the fresh file.
int checkBank(const std::string& recipePath, const std::string& bankPath) {
    char pattern[] = "/tmp/quill-soundbank.XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0)
        return 1;
    close(fd);
    std::string fresh = pattern;
    if (!buildBank(recipePath, fresh)) {
        std::remove(fresh.c_str());
        return 1;
    }
    std::string expected, actual;
    // If either file cannot be read, same stays false, so a missing bank counts as differing and
    // the check exits 1.
    bool same = readText(fresh, expected) && readText(bankPath, actual) && expected == actual;
    std::remove(fresh.c_str());
    if (!same) {
        std::fprintf(stderr,
                     "%s differs from what %s produce; rebuild it with "
                     "soundbank-builder %s %s\n",
                     bankPath.c_str(), recipePath.c_str(), recipePath.c_str(), bankPath.c_str());
        return 1;
    }
    std::printf("%s matches %s\n", bankPath.c_str(), recipePath.c_str());
    return 0;
}

}  // namespace

// SYSTEM_NONE sets up Allegro without any display or sound driver. The packfile calls in writeBank
// run only after this step.
int main(int argc, char** argv) {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    // The mode depends only on the argument count: four arguments with "--check" first selects the
    // check, and exactly three selects a build. Anything else prints the usage and exits 1.
    if (argc == 4 && std::string(argv[1]) == "--check")
        return checkBank(argv[2], argv[3]);
    if (argc == 3)
        return buildBank(argv[1], argv[2]) ? 0 : 1;
    std::fprintf(stderr,
                 "usage: soundbank-builder RECIPES OUTPUT.dat\n"
                 "       soundbank-builder --check RECIPES BANK.dat\n");
    return 1;
}
END_OF_MAIN()
