// The text settings file "settings.cfg" in the game folder: switches and
// choices beyond the five start-up numbers of "velmora.cfg". It is read once
// at start-up with Allegro's configuration routines; sections are "[name]",
// lines "key = value", "#" starts a comment. Without the file every switch is
// off and every choice keeps its default.
#pragma once

#include <string>
#include <vector>

const char* const SettingsFileName = "settings.cfg";

struct SettingsEntry {
    std::string key;
    std::string value;
};

// Reads the settings file at path, replacing what was read before, and
// reports unknown sections and bad values of [game] in the log. Returns false
// (and keeps no settings) when the file does not exist.
bool loadSettings(const char* path);
// The same from the text of a settings file.
void loadSettingsText(const std::string& text);
// Forgets every setting: the state of a game folder without the file.
void clearSettings();

// The entries of a section in file order; empty when the section is absent.
std::vector<SettingsEntry> settingsSection(const char* section);
// The value of a key, or null when it is absent.
const std::string* settingValue(const char* section, const char* key);
// An integer setting within [low, high]; def when absent. A value that is not
// a number or lies outside the range is reported in the log and gives def.
int settingInt(const char* section, const char* key, int def, int low, int high);
// A switch: 1/0, on/off, yes/no, true/false (any case); def when absent, and
// def with a log line for any other value.
bool settingBool(const char* section, const char* key, bool def);
// Logs "settings.cfg: [section] key = value: reason".
void reportSetting(const char* section, const std::string& key, const std::string& value,
                   const char* reason);

// The game rules beyond the engine's own ([game] rules = on): life and
// damage, death, pick-ups, saving and weapons. Off without the file.
bool gameRulesOn();
// Switches the rules for tests.
void setGameRules(bool on);
