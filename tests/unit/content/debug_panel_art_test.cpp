// The debug panel's picture leaves the debug menu's area plain: under
// every object the menu draws (buttons, fields with their flag squares,
// labels) and a little around it, the picture is the one colour of the band
// below the game view, so no picture shows between the menu's objects.
#include <allegro.h>
#include <gtest/gtest.h>
#include <loadpng.h>

#include <cstring>
#include <string>

#include "editor/debug_menu.h"
#include "editor/numeric_field.h"
#include "gfx/gfx_test_support.h"

namespace {

// The box an object draws in, right and bottom exclusive; labels are text
// in the 8 x 8 GUI font, right-aligned or centred on their x.
struct Box {
    int left, top, right, bottom;
};

Box drawnBox(const DIALOG& d) {
    if (d.proc == d_rtext_proc || d.proc == d_ctext_proc) {
        const int width = 8 * int(std::strlen(static_cast<const char*>(d.dp)));
        const int left = d.proc == d_rtext_proc ? d.x - width : d.x - width / 2;
        return Box{left, d.y, left + width, d.y + 8};
    }
    // A flag field draws its square 126-146 pixels right of its left edge.
    const int right = (d.flags & NumericFieldFlagBit) ? d.x + 146 : d.x + d.w;
    return Box{d.x, d.y, right, d.y + d.h};
}

TEST(DebugPanelArt, theDebugMenusAreaIsPlain) {
    BITMAP* frame = load_png(QUILL_SOURCE_DIR "/game/DEBUG/frame.png", nullptr);
    ASSERT_NE(frame, nullptr);
    const int margin = 2;
    const uint32_t plain = rgbAt(frame, 4, frame->h - 4);
    const DIALOG* dialog = debugMenuDialog();
    int checked = 0;
    for (int i = 0; dialog[i].proc != nullptr; ++i) {
        const DIALOG& d = dialog[i];
        if (d.w == 0 && d.h == 0)
            continue;  // the yield object draws nothing
        const Box b = drawnBox(d);
        int differing = 0;
        for (int y = b.top - margin; y < b.bottom + margin; ++y)
            for (int x = b.left - margin; x < b.right + margin; ++x)
                differing += rgbAt(frame, x, y) != plain;
        EXPECT_EQ(differing, 0) << "object " << i << " at (" << d.x << ", " << d.y << ")";
        ++checked;
    }
    EXPECT_EQ(checked, MenuObjectCount - 1);
    destroy_bitmap(frame);
}

}  // namespace
