// Unit-test entry: Allegro without a display (memory bitmaps, PNG, datafiles
// and samples work; timers, keyboard and the screen do not).
#include <allegro.h>
#include <loadpng.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "test_support.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Death tests fork; "threadsafe" re-executes the binary for each.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    set_color_depth(24);
    register_png_file_type();
    installRecordingHooks();
    return RUN_ALL_TESTS();
}
