// The numeric field, driven with the dialog messages the dialog manager sends:
// what a typed key does to the text and the cursor, and what the field draws.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/numeric_field.h"
#include "gfx/surfaces.h"
#include "gfx/gfx_test_support.h"
#include "script/flags.h"

namespace {

// The key value Allegro hands a dialog for a key: code in bits 8-15,
// character in bits 0-7.
int keyValue(int code, int ch = 0) {
    return (code << 8) | ch;
}

int digitKey(char digit) {
    return keyValue(KEY_0 + (digit - '0'), digit);
}

class NumericFieldTest : public testing::Test {
protected:
    void SetUp() override {
        setBackBuffer(filledBitmap(640, 200, 0x000000));
        gui_set_screen(backBuffer());
        // The dialog manager brackets drawing with the screen's acquire;
        // without a display a memory bitmap stands in for the screen.
        screen = create_bitmap(16, 16);
        std::memset(buffer, 0, sizeof buffer);
        field = DIALOG{numericFieldProc, 100, 50, 120, 20, 0, 0, 0, 0, NumericFieldMaxLength, 0,
                       buffer, nullptr, nullptr};
        clearAllFlags();
    }
    void TearDown() override {
        gui_set_screen(nullptr);
        destroy_bitmap(screen);
        screen = nullptr;
        clearAllFlags();
        releaseSurfaces();
    }

    // Types each key and checks that the field used it.
    void type(const std::vector<int>& keys) {
        for (int k : keys)
            EXPECT_EQ(numericFieldProc(MSG_CHAR, &field, k), D_USED_CHAR);
    }
    void setText(const char* text, int cursor) {
        std::strcpy(buffer, text);
        field.d2 = cursor;
    }

    char buffer[NumericFieldBufferSize];
    DIALOG field;
};

TEST_F(NumericFieldTest, keysEditTheTextAtTheCursor) {
    const int backspace = keyValue(KEY_BACKSPACE, 8);
    const int del = keyValue(KEY_DEL);
    struct Case {
        const char* start;
        int cursor;
        std::vector<int> keys;
        const char* text;
        int cursorAfter;
    } cases[] = {
        {"", 0, {keyValue(KEY_X, 'x'), digitKey('1'), digitKey('0')}, "x10", 3},
        {"123456789", 9, {digitKey('4')}, "123456789", 9},   // a tenth digit is refused
        {"x5", 0, {digitKey('7')}, "x5", 0},                   // no digit before the "x"
        {"x5", 0, {backspace}, "x5", 0},
        {"x5", 0, {del}, "5", 0},
        {"x5", 2, {backspace, backspace}, "", 0},
        {"12", 1, {digitKey('9')}, "192", 2},
        {"12", 1, {keyValue(KEY_X, 'x')}, "12", 1},            // "x" only at the front
        {"12", 0, {keyValue(KEY_X, 'x'), keyValue(KEY_X, 'x')}, "x12", 1},
        {"12", 2, {del}, "12", 2},
        {"", 0, {keyValue(KEY_3_PAD, '3'), keyValue(KEY_1, '!')}, "31", 2},  // keypad, shifted
        {"5", 1, {keyValue(KEY_A, 'a'), keyValue(KEY_MINUS, '-'), keyValue(KEY_SPACE, ' ')}, "5", 1},
        {"12345678", 8, {keyValue(KEY_X, 'x')}, "12345678", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " at " + std::to_string(c.cursor));
        setText(c.start, c.cursor);
        type(c.keys);
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(field.d2, c.cursorAfter);
    }
}

TEST_F(NumericFieldTest, escapeIsConsumedWhileTheFieldHasTheFocus) {
    setText("4", 1);
    EXPECT_EQ(numericFieldProc(MSG_CHAR, &field, keyValue(KEY_ESC, 27)), D_USED_CHAR);
    EXPECT_STREQ(buffer, "4");
}

TEST_F(NumericFieldTest, valueIsDecimalOrHexadecimalAfterX) {
    setText("x10", 3);
    EXPECT_EQ(numericFieldValue(field), 16);
    setText("250", 3);
    EXPECT_EQ(numericFieldValue(field), 250);
    setText("", 0);
    EXPECT_EQ(numericFieldValue(field), 0);
}

TEST_F(NumericFieldTest, focusMessagesKeepTheFocusOnTheField) {
    EXPECT_EQ(numericFieldProc(MSG_WANTFOCUS, &field, 0), D_WANTFOCUS);
    EXPECT_EQ(numericFieldProc(MSG_GOTFOCUS, &field, 0), D_O_K);
    EXPECT_NE(field.dp2, nullptr);
    EXPECT_EQ(numericFieldProc(MSG_LOSTFOCUS, &field, 0), D_WANTFOCUS);
    EXPECT_EQ(field.dp2, nullptr);
    for (int msg : {MSG_DCLICK, MSG_LPRESS, MSG_LRELEASE, MSG_RPRESS, MSG_RRELEASE})
        EXPECT_EQ(numericFieldProc(msg, &field, 0), D_O_K);
}

TEST_F(NumericFieldTest, focusedFieldDrawsTheCursorBoxAtTheCursor) {
    gui_mg_color = pixelOf(backBuffer(), 0x475489);
    setText("12", 2);
    numericFieldProc(MSG_DRAW, &field, 0);
    EXPECT_EQ(countColour(backBuffer(), 0x475489, 0, 0, 640, 200), 0);
    numericFieldProc(MSG_GOTFOCUS, &field, 0);
    numericFieldProc(MSG_DRAW, &field, 0);
    // (x + 4 + 16, y + 5) to (x + 10 + 16, y + 13), both corners included.
    EXPECT_EQ(countColour(backBuffer(), 0x475489, 120, 55, 127, 64), 7 * 9);
    EXPECT_EQ(countColour(backBuffer(), 0x475489, 0, 0, 640, 200), 7 * 9);
}

TEST_F(NumericFieldTest, flagFieldSquareFollowsTheFlag) {
    field.flags |= NumericFieldFlagBit;
    setText("x17", 0);
    numericFieldProc(MSG_DRAW, &field, 0);
    // A clear flag: light frame, dark inside.
    EXPECT_EQ(rgbAt(backBuffer(), 226, 50), 0x9FA7C6u);
    EXPECT_EQ(rgbAt(backBuffer(), 246, 70), 0x9FA7C6u);
    EXPECT_EQ(rgbAt(backBuffer(), 236, 60), 0x192142u);
    EXPECT_EQ(countColour(backBuffer(), 0x192142, 228, 52, 245, 69), 17 * 17);
    setFlag(23);
    numericFieldProc(MSG_DRAW, &field, 0);
    EXPECT_EQ(countColour(backBuffer(), 0x9FA7C6, 226, 50, 247, 71), 21 * 21);
    // A plain field draws no square.
    clear_to_color(backBuffer(), 0);
    field.flags = 0;
    numericFieldProc(MSG_DRAW, &field, 0);
    EXPECT_EQ(countColour(backBuffer(), 0x9FA7C6, 226, 50, 247, 71), 0);
}

}  // namespace
