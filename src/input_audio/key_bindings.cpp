// The game actions' keys and pad buttons: their defaults, the [keys] and
// [gamepad] settings that change them, and the game-key bits they give.
#include "input_audio/key_bindings.h"

#include <allegro.h>

#include <cstdlib>
#include <strings.h>

#include "input_audio/input.h"
#include "runtime/settings.h"

namespace {

struct ActionInfo {
    const char* name;     // its key in [keys] and [gamepad]
    uint32_t bit;         // its game-key bit
    int defaultKey;
    int defaultButtons;   // bit n: pad button n
};

// The pad's buttons as the Linux joystick driver numbers them for the common
// layout: 0 the bottom face button, 1 the right one, 4 and 5 the shoulder
// buttons, 6 select (back).
const ActionInfo Actions[GameActionCount] = {
    {"left", KeyLeft, KEY_LEFT, 0},
    {"up", KeyUp, KEY_UP, 0},
    {"right", KeyRight, KEY_RIGHT, 0},
    {"down", KeyDown, KEY_DOWN, 0},
    {"jump", KeyJump, KEY_Z, 1 << 0},
    {"action", KeyAction, KEY_X, 1 << 1},
    {"prevWeapon", KeyPrevWeapon, KEY_A, 1 << 4},
    {"nextWeapon", KeyNextWeapon, KEY_S, 1 << 5},
    {"leave", KeyEscape, KEY_ESC, 1 << 6},
};

const int PadButtonCount = 32;
const int DeadZoneLimit = 127;

struct KeyName {
    const char* name;  // without the "KEY_" prefix
    int code;
};

#define NAMED_KEY(name) {#name, KEY_##name}
// Every key but the letters, digits and function keys, which follow their
// codes in order (see keyCodeByName).
const KeyName OtherKeys[] = {
    NAMED_KEY(ESC),        NAMED_KEY(TILDE),      NAMED_KEY(MINUS),      NAMED_KEY(EQUALS),
    NAMED_KEY(BACKSPACE),  NAMED_KEY(TAB),        NAMED_KEY(OPENBRACE),  NAMED_KEY(CLOSEBRACE),
    NAMED_KEY(ENTER),      NAMED_KEY(COLON),      NAMED_KEY(QUOTE),      NAMED_KEY(BACKSLASH),
    NAMED_KEY(BACKSLASH2), NAMED_KEY(COMMA),      NAMED_KEY(STOP),       NAMED_KEY(SLASH),
    NAMED_KEY(SPACE),      NAMED_KEY(INSERT),     NAMED_KEY(DEL),        NAMED_KEY(HOME),
    NAMED_KEY(END),        NAMED_KEY(PGUP),       NAMED_KEY(PGDN),       NAMED_KEY(LEFT),
    NAMED_KEY(RIGHT),      NAMED_KEY(UP),         NAMED_KEY(DOWN),       NAMED_KEY(SLASH_PAD),
    NAMED_KEY(ASTERISK),   NAMED_KEY(MINUS_PAD),  NAMED_KEY(PLUS_PAD),   NAMED_KEY(DEL_PAD),
    NAMED_KEY(ENTER_PAD),  NAMED_KEY(PRTSCR),     NAMED_KEY(PAUSE),      NAMED_KEY(ABNT_C1),
    NAMED_KEY(YEN),        NAMED_KEY(KANA),       NAMED_KEY(CONVERT),    NAMED_KEY(NOCONVERT),
    NAMED_KEY(AT),         NAMED_KEY(CIRCUMFLEX), NAMED_KEY(COLON2),     NAMED_KEY(KANJI),
    NAMED_KEY(EQUALS_PAD), NAMED_KEY(BACKQUOTE),  NAMED_KEY(SEMICOLON),  NAMED_KEY(COMMAND),
    NAMED_KEY(LSHIFT),     NAMED_KEY(RSHIFT),     NAMED_KEY(LCONTROL),   NAMED_KEY(RCONTROL),
    NAMED_KEY(ALT),        NAMED_KEY(ALTGR),      NAMED_KEY(LWIN),       NAMED_KEY(RWIN),
    NAMED_KEY(MENU),       NAMED_KEY(SCRLOCK),    NAMED_KEY(NUMLOCK),    NAMED_KEY(CAPSLOCK),
};
#undef NAMED_KEY

GameBindings bindingsInUse = defaultBindings();

// The name without its optional "KEY_" prefix.
std::string bareKeyName(const std::string& name) {
    if (name.size() > 4 && strncasecmp(name.c_str(), "KEY_", 4) == 0)
        return name.substr(4);
    return name;
}

// A letter, digit, keypad digit or function key: its code from its place in
// Allegro's order, or 0.
int orderedKeyCode(const std::string& bare) {
    const char* s = bare.c_str();
    char first = s[0];
    if (bare.size() == 1 && ((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z')))
        return KEY_A + ((first | 0x20) - 'a');
    if (bare.size() == 1 && first >= '0' && first <= '9')
        return KEY_0 + (first - '0');
    if (bare.size() == 5 && first >= '0' && first <= '9' && strcasecmp(s + 1, "_PAD") == 0)
        return KEY_0_PAD + (first - '0');
    if ((first == 'F' || first == 'f') && bare.size() >= 2 && bare.size() <= 3 && s[1] >= '1' &&
        s[1] <= '9') {
        char* end = nullptr;
        long n = std::strtol(s + 1, &end, 10);
        if (*end == '\0' && n <= 12)
            return KEY_F1 + int(n) - 1;
    }
    return 0;
}

// Why key may not give the action, or null when it may: the development
// tools own their keys whatever the settings say.
const char* refusal(int key, GameAction action) {
    if (key == KEY_ESC)
        return action == ActionLeave ? nullptr : "is kept for leaving";
    if (key == KEY_I || key == KEY_O || key == KEY_U)
        return "opens an editor or the debug menu";
    if (key == KEY_MINUS || key == KEY_EQUALS)
        return "switches worlds";
    if ((key >= KEY_0 && key <= KEY_9) || (key >= KEY_0_PAD && key <= KEY_9_PAD) ||
        key == KEY_BACKSPACE || key == KEY_DEL)
        return "is kept for the editors' fields";
    return nullptr;
}

int actionByName(const std::string& name) {
    for (int a = 0; a < GameActionCount; ++a) {
        if (strcasecmp(name.c_str(), Actions[a].name) == 0)
            return a;
    }
    return -1;
}

// The names of a value: separated by spaces, tabs or commas.
std::vector<std::string> splitNames(const std::string& value) {
    std::vector<std::string> names;
    std::string name;
    for (char c : value + " ") {
        if (c == ' ' || c == '\t' || c == ',') {
            if (!name.empty())
                names.push_back(name);
            name.clear();
        } else {
            name += c;
        }
    }
    return names;
}

void reportEntry(const char* section, const SettingsEntry& entry, const std::string& reason) {
    reportSetting(section, entry.key, entry.value, reason.c_str());
}

// The keys an entry of [keys] names; false (with a log line for each bad
// name) when any of them is unknown or refused.
bool parseKeys(const SettingsEntry& entry, GameAction action, std::vector<int>& keys) {
    bool good = true;
    for (const std::string& name : splitNames(entry.value)) {
        int code = keyCodeByName(name);
        const char* why = code ? refusal(code, action) : nullptr;
        if (code == 0)
            reportEntry("keys", entry, "unknown key " + name + ", default kept");
        else if (why != nullptr)
            reportEntry("keys", entry, name + " " + why + ", default kept");
        else
            keys.push_back(code);
        good = good && code != 0 && why == nullptr;
    }
    if (good && keys.empty()) {
        reportEntry("keys", entry, "no key named, default kept");
        return false;
    }
    return good;
}

// A whole number from low to high; false when the text is anything else.
bool parseNumber(const std::string& text, int low, int high, int& number) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < low || value > high)
        return false;
    number = int(value);
    return true;
}

// The buttons an entry of [gamepad] names; false (with a log line for each
// bad one) when any is not a button number.
bool parseButtons(const SettingsEntry& entry, uint32_t& buttons) {
    bool good = true;
    for (const std::string& name : splitNames(entry.value)) {
        int button = 0;
        if (parseNumber(name, 0, PadButtonCount - 1, button)) {
            buttons |= 1u << button;
        } else {
            reportEntry("gamepad", entry, "button " + name + " is not a number from 0 to 31, default kept");
            good = false;
        }
    }
    if (good && buttons == 0) {
        reportEntry("gamepad", entry, "no button named, default kept");
        return false;
    }
    return good;
}

void readKeysSection(GameBindings& bindings) {
    for (const SettingsEntry& entry : settingsSection("keys")) {
        int action = actionByName(entry.key);
        if (action < 0) {
            reportEntry("keys", entry, "unknown action, ignored");
            continue;
        }
        std::vector<int> keys;
        if (!parseKeys(entry, GameAction(action), keys))
            continue;
        bindings.actions[action].keys = keys;
        bindings.actions[action].keysChosen = true;
    }
}

void readGamepadSection(GameBindings& bindings) {
    for (const SettingsEntry& entry : settingsSection("gamepad")) {
        if (strcasecmp(entry.key.c_str(), "deadzone") == 0) {
            if (!parseNumber(entry.value, 0, DeadZoneLimit, bindings.deadZone))
                reportEntry("gamepad", entry, "not a number from 0 to 127, default kept");
            continue;
        }
        int action = actionByName(entry.key);
        if (action < 0) {
            reportEntry("gamepad", entry, "unknown action, ignored");
            continue;
        }
        uint32_t buttons = 0;
        if (!parseButtons(entry, buttons))
            continue;
        bindings.actions[action].buttons = buttons;
        bindings.actions[action].buttonsChosen = true;
    }
}

bool anyKeyDown(const volatile char* keys, const std::vector<int>& codes) {
    for (int code : codes) {
        if (keys[code])
            return true;
    }
    return false;
}

// The direction bits of the pad's first stick (outside the dead zone) and
// digital cross.
uint32_t padDirections(const GamePadState& pad, int deadZone) {
    uint32_t bits = 0;
    if (pad.stickX < -deadZone || pad.dpadX < 0)
        bits |= KeyLeft;
    if (pad.stickX > deadZone || pad.dpadX > 0)
        bits |= KeyRight;
    if (pad.stickY < -deadZone || pad.dpadY < 0)
        bits |= KeyUp;
    if (pad.stickY > deadZone || pad.dpadY > 0)
        bits |= KeyDown;
    return bits;
}

}  // namespace

GameBindings defaultBindings() {
    GameBindings bindings;
    for (int a = 0; a < GameActionCount; ++a) {
        bindings.actions[a].keys = {Actions[a].defaultKey};
        bindings.actions[a].buttons = uint32_t(Actions[a].defaultButtons);
    }
    return bindings;
}

GameBindings readBindings() {
    GameBindings bindings = defaultBindings();
    readKeysSection(bindings);
    readGamepadSection(bindings);
    return bindings;
}

const GameBindings& gameBindings() { return bindingsInUse; }
void setGameBindings(const GameBindings& bindings) { bindingsInUse = bindings; }

int keyCodeByName(const std::string& name) {
    const std::string bare = bareKeyName(name);
    if (bare.empty())
        return 0;
    if (int code = orderedKeyCode(bare))
        return code;
    for (const KeyName& key : OtherKeys) {
        if (strcasecmp(bare.c_str(), key.name) == 0)
            return key.code;
    }
    return 0;
}

const char* actionName(GameAction action) {
    return Actions[action].name;
}

uint32_t actionKeyWord(const volatile char* keys, const GamePadState& pad,
                       const GameBindings& bindings, bool weaponDefaults) {
    uint32_t bits = 0;
    for (int a = 0; a < GameActionCount; ++a) {
        const ActionBinding& binding = bindings.actions[a];
        const bool weapon = a == ActionPrevWeapon || a == ActionNextWeapon;
        if ((!weapon || weaponDefaults || binding.keysChosen) && anyKeyDown(keys, binding.keys))
            bits |= Actions[a].bit;
        if (pad.present && (!weapon || weaponDefaults || binding.buttonsChosen) &&
            (pad.buttons & binding.buttons))
            bits |= Actions[a].bit;
    }
    if (pad.present)
        bits |= padDirections(pad, bindings.deadZone);
    return bits;
}
