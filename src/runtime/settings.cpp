// "settings.cfg": read through Allegro's configuration routines into a plain
// table, so that the rest of the program never touches Allegro's global
// configuration state (which also holds Allegro's own settings).
#include "runtime/settings.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "runtime/log.h"

namespace {

// A section as stored: its name without brackets and its entries in the order Allegro lists them;
// copySection never stores one without entries.
struct SettingsSection {
    std::string name;
    std::vector<SettingsEntry> entries;
};

// gameRules caches [game] rules at each load; clearSettings resets it to false, and setGameRules
// changes only this copy, not the table.
struct Settings {
    std::vector<SettingsSection> sections;
    bool gameRules = false;
};

Settings settings;

// Sections other modules read; anything else is reported as unknown.
const char* const KnownSections[] = {"game", "keys", "gamepad"};
const char* const GameKeys[] = {"rules"};

// Exact, case-sensitive match, so a section named "Game" counts as unknown.
bool isOneOf(const std::string& name, const char* const* list, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (name == list[i])
            return true;
    }
    return false;
}

// Copies the entries of one section of Allegro's current configuration;
// allegroName is the name as Allegro lists it ("[keys]", or "" for the lines
// before the first header).
void copySection(const char* allegroName) {
    SettingsSection section;
    section.name = allegroName;
    // "[keys]" becomes "keys"; the unnamed section's "" is too short and stays empty.
    if (section.name.size() >= 2 && section.name.front() == '[' && section.name.back() == ']')
        section.name = section.name.substr(1, section.name.size() - 2);
    const char** keys = nullptr;
    // Allegro fills keys with the section's entry names; the list goes back through
    // free_config_entries once the values are copied.
    int keyCount = list_config_entries(allegroName, &keys);
    for (int k = 0; k < keyCount; ++k) {
        const char* value = get_config_string(allegroName, keys[k], "");
        section.entries.push_back({keys[k], value ? value : ""});
    }
    if (keys)
        free_config_entries(&keys);
    // An empty section is dropped, so findSection treats it as absent.
    if (!section.entries.empty())
        settings.sections.push_back(section);
}

// Copies every section and entry of Allegro's current configuration.
void copyCurrentConfig() {
    copySection("");
    const char** sectionNames = nullptr;
    int sectionCount = list_config_sections(&sectionNames);
    for (int s = 0; s < sectionCount; ++s)
        copySection(sectionNames[s]);
    if (sectionNames)
        free_config_entries(&sectionNames);
}

void checkSections() {
    // Reports only: every entry stays in the table. The unnamed section, named "", is reported as
    // unknown.
    for (const SettingsSection& section : settings.sections) {
        // Lines before the first section header form the unnamed section.
        if (!isOneOf(section.name, KnownSections, sizeof KnownSections / sizeof *KnownSections)) {
            for (const SettingsEntry& entry : section.entries)
                reportSetting(section.name.c_str(), entry.key, entry.value,
                              "unknown section, ignored");
            continue;
        }
        // Only [game] keys are checked; [keys] and [gamepad] entries pass as they are.
        if (section.name != "game")
            continue;
        for (const SettingsEntry& entry : section.entries) {
            if (!isOneOf(entry.key, GameKeys, sizeof GameKeys / sizeof *GameKeys))
                reportSetting("game", entry.key, entry.value, "unknown key, ignored");
        }
    }
}

// Reads Allegro's configuration as it stands after setup(), then puts
// Allegro's own configuration back.
template <typename Setup>
void readThroughAllegro(Setup setup) {
    // Cleared first, so a section absent from the new source does not survive from an earlier
    // load.
    clearSettings();
    // Saves Allegro's configuration state; setup then points Allegro at the settings source, and
    // the copy must be taken before pop_config_state restores the saved state.
    push_config_state();
    setup();
    copyCurrentConfig();
    pop_config_state();
    checkSections();
    // Read after the clear, so a missing key gives false, and a bad value logs a line and gives
    // false too.
    settings.gameRules = settingBool("game", "rules", false);
}

const SettingsSection* findSection(const char* name) {
    for (const SettingsSection& section : settings.sections) {
        if (section.name == name)
            return &section;
    }
    return nullptr;
}

}  // namespace

bool loadSettings(const char* path) {
    // The file is opened only to see that it exists; a missing file clears the table and never
    // reaches Allegro.
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        clearSettings();
        return false;
    }
    std::fclose(file);
    readThroughAllegro([path] { set_config_file(path); });
    return true;
}

void loadSettingsText(const std::string& text) {
    // No existence check here: any text, even empty, replaces the table.
    readThroughAllegro([&text] { set_config_data(text.data(), int(text.size())); });
}

void clearSettings() {
    settings = Settings();
}

std::vector<SettingsEntry> settingsSection(const char* section) {
    const SettingsSection* found = findSection(section);
    return found ? found->entries : std::vector<SettingsEntry>();
}

// The pointer leads into the table and is invalid after the next load or clearSettings. The first
// section with the name and the first entry with the key win.
const std::string* settingValue(const char* section, const char* key) {
    const SettingsSection* found = findSection(section);
    if (!found)
        return nullptr;
    for (const SettingsEntry& entry : found->entries) {
        if (entry.key == key)
            return &entry.value;
    }
    return nullptr;
}

int settingInt(const char* section, const char* key, int def, int low, int high) {
    const std::string* value = settingValue(section, key);
    if (!value)
        return def;
    char* end = nullptr;
    // Base 10, and the whole text must be used: "12" gives 12, while "12x", "12 " or "" log a line
    // and give def.
    long number = std::strtol(value->c_str(), &end, 10);
    if (value->empty() || *end != '\0') {
        reportSetting(section, key, *value, "not a number, default kept");
        return def;
    }
    // With low 0 and high 10, "11" is logged as out of range and def is returned.
    if (number < low || number > high) {
        reportSetting(section, key, *value, "out of range, default kept");
        return def;
    }
    return int(number);
}

bool settingBool(const char* section, const char* key, bool def) {
    const std::string* value = settingValue(section, key);
    if (!value)
        return def;
    const char* const on[] = {"1", "on", "yes", "true"};
    const char* const off[] = {"0", "off", "no", "false"};
    // Compared without case, so "ON" or "Yes" give true; "2" matches none and falls to the log
    // line and def.
    for (int i = 0; i < 4; ++i) {
        if (strcasecmp(value->c_str(), on[i]) == 0)
            return true;
        if (strcasecmp(value->c_str(), off[i]) == 0)
            return false;
    }
    reportSetting(section, key, *value, "not on or off, default kept");
    return def;
}

void reportSetting(const char* section, const std::string& key, const std::string& value,
                   const char* reason) {
    // A bad rules value logs, for example, "settings.cfg: [game] rules = maybe: not on or off,
    // default kept".
    logMessagef("%s: [%s] %s = %s: %s", SettingsFileName, section, key.c_str(), value.c_str(),
                reason);
}

bool gameRulesOn() {
    return settings.gameRules;
}

void setGameRules(bool on) {
    // The table still holds the file's value, and the next load overwrites this.
    settings.gameRules = on;
}
