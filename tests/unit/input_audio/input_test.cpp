/*
 * Drives the input layer through Allegro's global key, mouse_b, mouse_x and mouse_y variables,
 * then polls and reads the results. Each poll is compared with the one before it, so a press or a
 * release is reported for one poll only. That is why every helper here first sets a blank state
 * and polls before setting the state under test. Entry keys yield typed letter and digit values,
 * while clicks and the minus and equals keys pick one of six world slots, whose icons are drawn
 * from a parts sheet.
 */
#include "input_audio/input.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include "gfx/draw.h"
#include "gfx/surfaces.h"

namespace {

class InputTest : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset() {
        for (int i = 0; i < KEY_MAX; ++i)
            key[i] = 0;
        mouse_b = 0;
        mouse_x = 0;
        mouse_y = 0;
        // Two polls with everything released leave both the current and the previous state empty;
        // after a single poll, a release left over from the last test would still be reported.
        for (int i = 0; i < 2; ++i) {
            pollGameInput();
            pollEntryKeys();
        }
        // Slot tests start from slot 0.
        setSelectedSlot(0);
    }

    // Presses exactly these keys for one poll of the entry keys.
    static void typeKeys(std::initializer_list<int> scancodes) {
        for (int i = 0; i < KEY_MAX; ++i)
            key[i] = 0;
        // Polling once with every key up makes each listed key new at the next poll, however the
        // keys stood after the last call.
        pollEntryKeys();
        for (int k : scancodes)
            key[k] = 1;
        pollEntryKeys();
    }

    static void clickAt(int x, int y) {
        mouse_x = x;
        mouse_y = y;
        // The button goes up first so that the second poll sees a fresh press, whatever mouse_b
        // held before.
        mouse_b = 0;
        pollGameInput();
        mouse_b = 1;
        pollGameInput();
    }
};

TEST_F(InputTest, heldKeyIsNewlyPressedOnlyAtTheFirstPoll) {
    key[KEY_Z] = 1;
    for (int tick = 0; tick < 10; ++tick) {
        pollGameInput();
        EXPECT_EQ(gameKeys().held, uint32_t(KeyJump)) << tick;
        // From tick 1 on, Z was already down at the previous poll, so only held keeps KeyJump.
        EXPECT_EQ(gameKeys().pressed, tick == 0 ? uint32_t(KeyJump) : 0u) << tick;
    }
}

TEST_F(InputTest, mouseReleaseIsReportedForOnePoll) {
    mouse_b = 1;
    pollGameInput();
    EXPECT_EQ(mouseButtons().pressed, uint32_t(MouseLeft));
    mouse_b = 0;
    pollGameInput();
    // After the release, the released bit shows in both words for exactly one poll, and both words
    // then clear.
    EXPECT_EQ(mouseButtons().pressed, uint32_t(MouseLeftReleased));
    EXPECT_EQ(mouseButtons().held, uint32_t(MouseLeftReleased));
    pollGameInput();
    EXPECT_EQ(mouseButtons().pressed, 0u);
    EXPECT_EQ(mouseButtons().held, 0u);
    // In mouse_b, bit 1 is the right button, and its release has its own bit.
    mouse_b = 2;
    pollGameInput();
    mouse_b = 0;
    pollGameInput();
    EXPECT_EQ(mouseButtons().pressed, uint32_t(MouseRightReleased));
}

TEST_F(InputTest, typedKeysAsKeyValues) {
    // The expected letterTyped and digitTyped values per case, with 0 meaning none; when several
    // keys are down, the later letter or the higher digit wins.
    struct Case {
        const char* name;
        std::vector<int> keys;
        int letter, digit;
    } cases[] = {
        {"keypad 7 gives the main-row code", {KEY_7_PAD}, 0, 0x2237},
        {"B and Q: the later letter", {KEY_B, KEY_Q}, 0x1171, 0},
        {"B and Q with shift", {KEY_B, KEY_Q, KEY_LSHIFT}, 0x1151, 0},
        {"Z alone is no letter", {KEY_Z}, 0, 0},
        {"Y is the last letter", {KEY_Y}, 0x1979, 0},
        {"Backspace with 3: the digit", {KEY_BACKSPACE, KEY_3}, 0, 0x1E33},
        {"Backspace with Delete", {KEY_BACKSPACE, KEY_DEL}, 0, 0x3F00},
        {"Delete alone", {KEY_DEL}, 0, 0x4D00},
        {"9 and 2: the higher digit", {KEY_2, KEY_9}, 0, 0x2439},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < KEY_MAX; ++i)
            key[i] = 0;
        pollEntryKeys();
        for (int k : c.keys)
            key[k] = 1;
        pollEntryKeys();
        EXPECT_EQ(letterTyped(), c.letter);
        EXPECT_EQ(digitTyped(), c.digit);
    }
}

TEST_F(InputTest, slotKeysWrapBothWays) {
    // Six slots, 0 to 5: minus from 0 wraps to 5, and equals from 5 wraps to 0.
    typeKeys({KEY_MINUS});
    selectWorldSlot();
    EXPECT_EQ(selectedSlot(), 5);
    typeKeys({KEY_EQUALS});
    selectWorldSlot();
    EXPECT_EQ(selectedSlot(), 0);
    typeKeys({KEY_EQUALS});
    selectWorldSlot();
    EXPECT_EQ(selectedSlot(), 1);
}

TEST_F(InputTest, slotIconClickBands) {
    // Left edge: x 1253 hits and 1252 misses. For slot 0, y from 771 to 793 selects it, while 770
    // and 794 fall in gaps. Also 769 and 747 give slot 1, and 654 gives slot 5.
    struct Case {
        int x, y, slot;
    } cases[] = {
        {1260, 780, 0}, {1260, 771, 0}, {1260, 793, 0}, {1260, 794, 3},
        {1260, 770, 3}, {1260, 769, 1}, {1260, 747, 1}, {1260, 654, 5},
        {1252, 780, 3}, {1253, 780, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // No case clicks slot 3's icon, so a result of 3 means the click hit nothing and left the
        // slot unchanged.
        setSelectedSlot(3);
        clickAt(c.x, c.y);
        selectWorldSlot();
        EXPECT_EQ(selectedSlot(), c.slot);
    }
}

TEST_F(InputTest, slotIconsDrawTheSelectedOneLit) {
    // Each 16 x 16 icon cell of the parts sheet has its own colour.
    BITMAP* parts = create_bitmap(192, 52);
    clear_to_color(parts, makecol(255, 0, 255));
    // Cell n's red is 10 * n + 5, so a drawn pixel's red tells which cell it came from.
    for (int cell = 0; cell < 12; ++cell)
        rectfill(parts, 16 * cell, 36, 16 * cell + 15, 51, makecol(10 * cell + 5, 100, 50));
    setSurface(SurfaceDebugParts, parts);
    setBackBuffer(create_bitmap(1280, 800));
    clear_to_color(backBuffer(), 0);
    setSelectedSlot(2);
    drawWorldSlotIcons();
    for (int s = 0; s < 6; ++s) {
        // Slot s uses cell s, and the selected slot uses cell s + 6, so slot 2 reads cell 8, red
        // 85. The sample point is the centre of the 16 x 16 icon at (1254, 774 - 24 * s).
        int cell = s == 2 ? s + 6 : s;
        int c = getpixel(backBuffer(), 1254 + 8, 774 - 24 * s + 8);
        EXPECT_EQ(getr(c), 10 * cell + 5) << "slot " << s;
    }
    // The icons start at x 1254, so x 1253 stays cleared.
    EXPECT_EQ(getpixel(backBuffer(), 1253, 780), 0);
    setSurface(SurfaceDebugParts, nullptr);
}

}  // namespace
