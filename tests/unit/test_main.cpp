// Unit-test entry: Allegro without a display (memory bitmaps, PNG, datafiles
// and samples work; timers, keyboard and the screen do not).
//
// Bitmaps are made at colour depth 24 unless QUILL_TEST_DEPTH is "32": the
// game draws at either depth, so the drawing tests run at both.
#include <allegro.h>
#include <loadpng.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "test_support.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Death tests fork; "threadsafe" re-executes the binary for each.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    const char* depth = std::getenv("QUILL_TEST_DEPTH");
    set_color_depth(depth != nullptr && std::strcmp(depth, "32") == 0 ? 32 : 24);
    register_png_file_type();
    installRecordingHooks();
    return RUN_ALL_TESTS();
}
