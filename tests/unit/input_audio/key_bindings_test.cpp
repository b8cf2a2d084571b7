/*
 * Checks how keyboard keys and gamepad state turn into the held and pressed game key words, under
 * default bindings and under bindings read from settings text. The pad reader is replaced by
 * playRecordedPad, so each tick sets Allegro's key array and recordedPad and then polls once. A
 * case's list of ticks therefore also tests edges, since pressed shows only words not held at the
 * previous poll. Further tests cover key name parsing, the debug.txt lines for refused entries,
 * the defaults when no settings file loads, and the line logged when no pad is found.
 */
#include "input_audio/key_bindings.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "input_audio/gamepad.h"
#include "input_audio/input.h"
#include "runtime/settings.h"
#include "test_support.h"

namespace {

// Written by pressOnly and returned by playRecordedPad, which the input layer calls as its pad
// reader during each poll.
GamePadState recordedPad;
GamePadState playRecordedPad() { return recordedPad; }

// Builds a connected pad from the stick position x, y, a button mask in which bit n is button n,
// and the digital cross at dpadX, dpadY.
GamePadState padWith(int x, int y, uint32_t buttons, int dpadX = 0, int dpadY = 0) {
    return GamePadState{true, x, y, dpadX, dpadY, buttons};
}

const GamePadState NoPad;
// Unlike NoPad, this is a connected pad with the stick centred and no button down, so ticks can
// release pad buttons while the pad stays present.
const GamePadState IdlePad = padWith(0, 0, 0);

class KeyBindingsTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // Set before reset, because reset's poll must read recordedPad.
        setGamePadReader(playRecordedPad);
        reset();
    }
    void TearDown() override {
        reset();
        // Cleared only after reset, whose last poll still reads recordedPad.
        setGamePadReader(nullptr);
        TempDirTest::TearDown();
    }

    static void reset() {
        // Settings, bindings, editor mode and pad all return to their start values, so no case
        // inherits the one before.
        clearSettings();
        setGameBindings(defaultBindings());
        setEditorMode(EditorPlaying);
        recordedPad = GamePadState();
        // Together with the next poll, two polls with nothing down leave the previous state empty
        // too, so a case's first tick sees every word as new.
        pressOnly({}, NoPad);
        pollGameInput();
    }

    // Sets exactly these keys down and the pad to pad, then polls once.
    static void pressOnly(const std::vector<int>& keys, const GamePadState& pad) {
        // Each key is cleared, so a key from an earlier tick is up unless it is listed again.
        for (int i = 0; i < KEY_MAX; ++i)
            key[i] = 0;
        for (int k : keys)
            key[k] = 1;
        recordedPad = pad;
        pollGameInput();
    }

    // Reads bindings from the text of a settings file, as at start-up.
    static void useSettings(const std::string& text) {
        loadSettingsText(text);
        // readBindings builds the bindings from the loaded settings, and they take effect only
        // through setGameBindings.
        setGameBindings(readBindings());
    }
};

struct Tick {
    std::vector<int> keys;
    GamePadState pad;
    // The words expected after this tick's poll.
    uint32_t held, pressed;
};

struct MappingCase {
    const char* name;
    const char* settings;
    // Passed to setGameRules; only the weapon cases turn it on.
    bool rules;
    std::vector<Tick> ticks;
};

TEST_F(KeyBindingsTest, keysAndPadGiveTheGameKeyWords) {
    // The stick cases show the dead zone is exclusive: -48 gives nothing and -49 gives KeyLeft,
    // just as 100 and 101 do with deadzone = 100. Positive y is down, and each axis is judged
    // alone, so (20, 100) gives only KeyDown. [gamepad] jump = 2 3 replaces the default bit 0 with
    // bits 2 and 3.
    const uint32_t Jump = KeyJump, Act = KeyAction, Leave = KeyEscape;
    // Pressed follows the action, not the key: in "two keys for one action", Z pressed while Space
    // was held the tick before gives pressed 0. With the rules on, pad bit 4 adds KeyPrevWeapon
    // and S adds KeyNextWeapon, and only the latter is new because A held the former a tick
    // earlier. With nextWeapon chosen in [keys] and the rules off, only the chosen W counts: A, S
    // and pad bit 5 stay silent.
    const MappingCase cases[] = {
        {"defaults: today's keys", "", false,
         {{{KEY_LEFT, KEY_Z}, NoPad, KeyLeft | Jump, KeyLeft | Jump},
          {{KEY_Z, KEY_X, KEY_ESC, KEY_I}, NoPad, Jump | Act | Leave | KeyMapEditor,
           Act | Leave | KeyMapEditor},
          {{KEY_UP, KEY_RIGHT, KEY_DOWN, KEY_O, KEY_U, KEY_P, KEY_Y}, NoPad,
           KeyUp | KeyRight | KeyDown | KeyEntityEditor | KeyDebugMenu | KeyP | KeyY,
           KeyUp | KeyRight | KeyDown | KeyEntityEditor | KeyDebugMenu | KeyP | KeyY}}},
        {"weapon keys are silent with the rules off", "", false,
         {{{KEY_A, KEY_S}, NoPad, 0, 0}, {{KEY_A}, padWith(0, 0, 0x30), 0, 0}}},
        {"weapon keys and shoulders with the rules on", "", true,
         {{{KEY_A}, NoPad, KeyPrevWeapon, KeyPrevWeapon},
          {{KEY_S}, padWith(0, 0, 1 << 4), KeyPrevWeapon | KeyNextWeapon, KeyNextWeapon}}},
        {"weapon keys chosen in [keys] count with the rules off",
         "[keys]\nnextWeapon = KEY_W\n", false,
         {{{KEY_W, KEY_A}, NoPad, KeyNextWeapon, KeyNextWeapon},
          {{KEY_S}, padWith(0, 0, 1 << 5), 0, 0}}},
        {"a remapped key replaces the default", "[keys]\njump = KEY_SPACE\n", false,
         {{{KEY_Z}, NoPad, 0, 0}, {{KEY_SPACE}, NoPad, Jump, Jump}}},
        {"two keys for one action", "[keys]\njump = KEY_Z, space\n", false,
         {{{KEY_SPACE}, NoPad, Jump, Jump},
          {{KEY_Z}, NoPad, Jump, 0},
          {{KEY_Z, KEY_SPACE}, NoPad, Jump, 0},
          {{}, NoPad, 0, 0}}},
        {"one key for two actions", "[keys]\njump = KEY_C\naction = KEY_C\n", false,
         {{{KEY_C}, NoPad, Jump | Act, Jump | Act}}},
        {"a refused binding keeps the default", "[keys]\njump = KEY_I\naction = KEY_ESC\n", false,
         {{{KEY_I}, NoPad, KeyMapEditor, KeyMapEditor},
          {{KEY_Z, KEY_X}, NoPad, Jump | Act, Jump | Act},
          {{KEY_ESC}, NoPad, Leave, Leave}}},
        {"leave may move off Escape", "[keys]\nleave = KEY_Q\n", false,
         {{{KEY_ESC}, NoPad, 0, 0}, {{KEY_Q}, NoPad, Leave, Leave}}},
        {"the stick's dead zone", "", false,
         {{{}, padWith(-48, 48, 0), 0, 0},
          {{}, padWith(-49, 0, 0), KeyLeft, KeyLeft},
          {{}, padWith(128, -128, 0), KeyRight | KeyUp, KeyRight | KeyUp},
          {{}, padWith(20, 100, 0), KeyDown, KeyDown}}},
        {"a wider dead zone", "[gamepad]\ndeadzone = 100\n", false,
         {{{}, padWith(-100, 0, 0), 0, 0}, {{}, padWith(-101, 0, 0), KeyLeft, KeyLeft}}},
        {"the digital cross", "", false,
         {{{}, padWith(0, 0, 0, -1, 1), KeyLeft | KeyDown, KeyLeft | KeyDown},
          {{}, padWith(0, 0, 0, 1, -1), KeyRight | KeyUp, KeyRight | KeyUp}}},
        {"a button held across ticks", "", false,
         {{{}, padWith(0, 0, 1 << 0), Jump, Jump},
          {{}, padWith(0, 0, 1 << 0), Jump, 0},
          {{KEY_Z}, padWith(0, 0, 1 << 0), Jump, 0},
          {{}, IdlePad, 0, 0},
          {{}, padWith(0, 0, 1 << 0), Jump, Jump}}},
        {"default buttons: second action and leave", "", false,
         {{{}, padWith(0, 0, 1 << 1), Act, Act},
          {{}, padWith(0, 0, 1 << 6), Leave, Leave},
          {{}, padWith(0, 0, 1 << 7 | 1 << 2 | 1 << 3), 0, 0}}},
        {"buttons chosen in [gamepad]", "[gamepad]\njump = 2 3\nleft = 14\n", false,
         {{{}, padWith(0, 0, 1 << 0), 0, 0},
          {{}, padWith(0, 0, 1 << 3 | 1 << 14), Jump | KeyLeft, Jump | KeyLeft}}},
        {"no pad: its buttons and stick are ignored", "", false,
         {{{}, GamePadState{false, -128, 0, 1, 0, 1}, 0, 0}}},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case also starts with no keys down and the pad cleared.
        reset();
        useSettings(c.settings);
        setGameRules(c.rules);
        for (size_t t = 0; t < c.ticks.size(); ++t) {
            const Tick& tick = c.ticks[t];
            pressOnly(tick.keys, tick.pad);
            EXPECT_EQ(gameKeys().held, tick.held) << "tick " << t;
            EXPECT_EQ(gameKeys().pressed, tick.pressed) << "tick " << t;
        }
    }
}

TEST_F(KeyBindingsTest, editorsKeepTheEngineKeysAndIgnoreThePad) {
    useSettings("[keys]\nleave = KEY_Q\nleft = KEY_J\njump = KEY_SPACE\n");
    setGameRules(true);
    setEditorMode(EditorEntities);
    // In an editor mode, the remapped keys, the weapon key A with the rules on, and a pad with the
    // stick left and buttons 0 to 6 down all give nothing.
    pressOnly({KEY_Q, KEY_J, KEY_SPACE, KEY_A}, padWith(-128, 0, 0x7F));
    EXPECT_EQ(gameKeys().held, 0u);
    // Only the engine's own keys count there: Escape, Left and Z.
    pressOnly({KEY_ESC, KEY_LEFT, KEY_Z}, IdlePad);
    EXPECT_EQ(gameKeys().held, uint32_t(KeyEscape | KeyLeft | KeyJump));
    setEditorMode(EditorPlaying);
    // Back in play mode, the bindings from the settings apply again.
    pressOnly({KEY_Q, KEY_J}, IdlePad);
    EXPECT_EQ(gameKeys().held, uint32_t(KeyEscape | KeyLeft));
}

TEST_F(KeyBindingsTest, keyNamesWithOrWithoutPrefixInAnyCase) {
    const struct {
        const char* name;
        int code;
    } cases[] = {
        {"KEY_Z", KEY_Z},         {"z", KEY_Z},           {"Key_Space", KEY_SPACE},
        {"ENTER", KEY_ENTER},     {"KEY_F1", KEY_F1},     {"f12", KEY_F12},
        {"KEY_7_PAD", KEY_7_PAD}, {"0", KEY_0},           {"KEY_LCONTROL", KEY_LCONTROL},
        {"KEY_ENTER_PAD", KEY_ENTER_PAD},                 {"KEY_F13", 0},
        {"KEY_F0", 0},            {"F+1", 0},             {"KEY_", 0},
        {"", 0},                  {"KEY_FOO", 0},         {"KEY_MODIFIERS", 0},
    };
    // The KEY_ prefix is optional and letters may be in any case. Function keys run from F1 to F12
    // only, and any name not found, including the bare prefix and the empty string, gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(keyCodeByName(c.name), c.code) << c.name;
}

TEST_F(KeyBindingsTest, goodSectionsBindEveryAction) {
    // Action names match in any case, as "Up" does. A value may list several keys separated by
    // spaces, and they are kept in the order written.
    useSettings(
        "[keys]\nleft = KEY_A\nUp = w\nright = KEY_D\ndown = KEY_S\njump = KEY_SPACE KEY_K\n"
        "action = KEY_L\nprevWeapon = KEY_Q\nnextWeapon = KEY_E\nleave = KEY_ESC KEY_BACKSLASH\n"
        "[gamepad]\njump = 1\naction = 0\nleave = 7\ndeadzone = 20\n");
    const GameBindings& b = gameBindings();
    // Indexed in GameAction order: left, up, right, down, jump, action, prevWeapon, nextWeapon,
    // leave.
    const std::vector<int> keys[GameActionCount] = {
        {KEY_A}, {KEY_W}, {KEY_D}, {KEY_S}, {KEY_SPACE, KEY_K}, {KEY_L}, {KEY_Q}, {KEY_E},
        {KEY_ESC, KEY_BACKSLASH}};
    for (int a = 0; a < GameActionCount; ++a) {
        EXPECT_EQ(b.actions[a].keys, keys[a]) << actionName(GameAction(a));
        EXPECT_TRUE(b.actions[a].keysChosen) << actionName(GameAction(a));
    }
    // Button numbers become single-bit masks: 1 gives 0x2, 0 gives 0x1 and 7 gives 0x80.
    EXPECT_EQ(b.actions[ActionJump].buttons, 0x2u);
    EXPECT_EQ(b.actions[ActionSecond].buttons, 0x1u);
    EXPECT_EQ(b.actions[ActionLeave].buttons, 0x80u);
    // nextWeapon is not named under [gamepad], so it keeps its default mask and buttonsChosen
    // stays false.
    EXPECT_EQ(b.actions[ActionNextWeapon].buttons, 0x20u);
    EXPECT_FALSE(b.actions[ActionNextWeapon].buttonsChosen);
    EXPECT_EQ(b.deadZone, 20);
    // A file holding only valid entries writes no debug.txt.
    EXPECT_FALSE(fileExists("debug.txt"));
}

TEST_F(KeyBindingsTest, badEntriesAreLoggedAndKeepTheirDefaults) {
    // One bad key or button rejects the whole entry, so jump keeps its default even though
    // KEY_SPACE is valid. leave = KEY_Q is the only entry accepted, which is why the loop below
    // skips leave.
    useSettings(
        "[keys]\njump = KEY_SPACE KEY_FOO\nfly = KEY_F\naction = KEY_I\nleft = KEY_ESC\n"
        "up = KEY_3 KEY_BACKSPACE\ndown =\nright = KEY_MINUS\nleave = KEY_Q\n"
        "[gamepad]\njump = x\naction = 32\nleave = 6 -1\nturbo = 3\ndeadzone = 200\nup = \n");
    const GameBindings& b = gameBindings();
    const GameBindings d = defaultBindings();
    for (int a = 0; a < GameActionCount; ++a) {
        if (a == ActionLeave)
            continue;
        EXPECT_EQ(b.actions[a].keys, d.actions[a].keys) << actionName(GameAction(a));
        EXPECT_EQ(b.actions[a].buttons, d.actions[a].buttons) << actionName(GameAction(a));
    }
    EXPECT_EQ(b.actions[ActionLeave].keys, std::vector<int>{KEY_Q});
    EXPECT_EQ(b.actions[ActionLeave].buttons, d.actions[ActionLeave].buttons);
    // deadzone 200 is above the allowed 127, so the default dead zone stays.
    EXPECT_EQ(b.deadZone, d.deadZone);
    // One line is logged per refused key or button, in file order, so up's two reserved keys give
    // two lines. Unknown actions are ignored rather than kept at a default.
    const char* const expected =
        "Message: settings.cfg: [keys] jump = KEY_SPACE KEY_FOO: unknown key KEY_FOO, default kept\n"
        "Message: settings.cfg: [keys] fly = KEY_F: unknown action, ignored\n"
        "Message: settings.cfg: [keys] action = KEY_I: KEY_I opens an editor or the debug menu, "
        "default kept\n"
        "Message: settings.cfg: [keys] left = KEY_ESC: KEY_ESC is kept for leaving, default kept\n"
        "Message: settings.cfg: [keys] up = KEY_3 KEY_BACKSPACE: KEY_3 is kept for the editors' "
        "fields, default kept\n"
        "Message: settings.cfg: [keys] up = KEY_3 KEY_BACKSPACE: KEY_BACKSPACE is kept for the "
        "editors' fields, default kept\n"
        "Message: settings.cfg: [keys] down = : no key named, default kept\n"
        "Message: settings.cfg: [keys] right = KEY_MINUS: KEY_MINUS switches worlds, default kept\n"
        "Message: settings.cfg: [gamepad] jump = x: button x is not a number from 0 to 31, "
        "default kept\n"
        "Message: settings.cfg: [gamepad] action = 32: button 32 is not a number from 0 to 31, "
        "default kept\n"
        "Message: settings.cfg: [gamepad] leave = 6 -1: button -1 is not a number from 0 to 31, "
        "default kept\n"
        "Message: settings.cfg: [gamepad] turbo = 3: unknown action, ignored\n"
        "Message: settings.cfg: [gamepad] deadzone = 200: not a number from 0 to 127, "
        "default kept\n"
        "Message: settings.cfg: [gamepad] up = : no button named, default kept\n";
    EXPECT_EQ(readFile("debug.txt"), expected);
}

TEST_F(KeyBindingsTest, missingFileGivesTheDefaultsSilently) {
    useSettings("[keys]\njump = KEY_SPACE\n");
    // Loading the missing file fails, and the [keys] text loaded just before no longer applies:
    // the bindings read afterwards are all defaults with keysChosen false.
    EXPECT_FALSE(loadSettings("settings.cfg"));
    setGameBindings(readBindings());
    const GameBindings& b = gameBindings();
    const GameBindings d = defaultBindings();
    for (int a = 0; a < GameActionCount; ++a) {
        EXPECT_EQ(b.actions[a].keys, d.actions[a].keys);
        EXPECT_FALSE(b.actions[a].keysChosen);
    }
    EXPECT_EQ(d.actions[ActionJump].keys, std::vector<int>{KEY_Z});
    EXPECT_EQ(d.actions[ActionSecond].keys, std::vector<int>{KEY_X});
    EXPECT_EQ(d.actions[ActionLeave].keys, std::vector<int>{KEY_ESC});
    // A missing settings file is not logged.
    EXPECT_FALSE(fileExists("debug.txt"));
}

TEST_F(KeyBindingsTest, noPadAtStartUpLogsOneLine) {
    // With the reader cleared, initGamePad and readGamePad use the real pad, which this test
    // expects to be absent.
    setGamePadReader(nullptr);
    initGamePad();
    EXPECT_EQ(readFile("debug.txt"), "Message: No gamepad found\n");
    EXPECT_FALSE(readGamePad().present);
}

}  // namespace
