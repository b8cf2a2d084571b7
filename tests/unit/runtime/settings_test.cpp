/*
 * Checks the settings parser: loading text or a file replaces what was loaded before, sections
 * hold key = value entries in file order, and lines starting with # are comments. [game] rules
 * turns gameRulesOn on for on, 1, YES or true, and settingInt returns its default for a missing,
 * non-numeric or out-of-range value. Unknown sections, unknown keys and bad values go to debug.txt
 * as messages naming the section, key, value and what was done, without stopping the load.
 */
#include "runtime/settings.h"

#include "runtime/log.h"
#include "test_support.h"

namespace {

class SettingsTest : public TempDirTest {
protected:
    // Settings are global, so each test's are cleared before the temporary folder is removed.
    void TearDown() override {
        clearSettings();
        TempDirTest::TearDown();
    }
};

TEST_F(SettingsTest, missingFileLeavesEverySwitchOff) {
    // Text loaded first shows that a missing file clears what was there instead of keeping it.
    loadSettingsText("[game]\nrules = on\n");
    EXPECT_FALSE(loadSettings("settings.cfg"));
    EXPECT_FALSE(gameRulesOn());
    EXPECT_TRUE(settingsSection("game").empty());
}

TEST_F(SettingsTest, rulesSwitchReadsItsSpellings) {
    // The last two cases show that rules left the switch off when absent or when written outside
    // [game].
    const struct {
        const char* text;
        bool rules;
    } cases[] = {
        {"[game]\nrules = on\n", true},   {"[game]\nrules = 1\n", true},
        {"[game]\nrules = YES\n", true},  {"[game]\nrules = true\n", true},
        {"[game]\nrules = off\n", false}, {"[game]\nrules = 0\n", false},
        {"# nothing\n", false},           {"[keys]\nrules = on\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        loadSettingsText(c.text);
        EXPECT_EQ(gameRulesOn(), c.rules);
    }
}

TEST_F(SettingsTest, fileIsReadInOrderWithComments) {
    writeFile("settings.cfg",
              "# a comment\n[keys]\njump = KEY_Z KEY_SPACE\nleft = KEY_A\n\n[game]\nrules = on\n");
    ASSERT_TRUE(loadSettings("settings.cfg"));
    EXPECT_TRUE(gameRulesOn());
    std::vector<SettingsEntry> keys = settingsSection("keys");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].key, "jump");
    EXPECT_EQ(keys[0].value, "KEY_Z KEY_SPACE");
    EXPECT_EQ(keys[1].key, "left");
    ASSERT_NE(settingValue("keys", "left"), nullptr);
    EXPECT_EQ(*settingValue("keys", "left"), "KEY_A");
    EXPECT_EQ(settingValue("keys", "right"), nullptr);
}

TEST_F(SettingsTest, unknownNamesAndBadValuesAreLoggedNotFatal) {
    // A key before any section header is logged with the empty section name [].
    loadSettingsText("top = 1\n[game]\nrules = maybe\nspeed = 3\n[sound]\nloud = 1\n[keys]\nn = 40\n");
    EXPECT_FALSE(gameRulesOn());
    // 40 lies outside 0..10, so the default 7 comes back.
    EXPECT_EQ(settingInt("keys", "n", 7, 0, 10), 7);
    std::string log = readFile("debug.txt");
    EXPECT_NE(log.find("Message: settings.cfg: [game] rules = maybe: not on or off, default kept"),
              std::string::npos);
    EXPECT_NE(log.find("Message: settings.cfg: [game] speed = 3: unknown key, ignored"),
              std::string::npos);
    EXPECT_NE(log.find("Message: settings.cfg: [sound] loud = 1: unknown section, ignored"),
              std::string::npos);
    EXPECT_NE(log.find("Message: settings.cfg: [] top = 1: unknown section, ignored"),
              std::string::npos);
    EXPECT_NE(log.find("Message: settings.cfg: [keys] n = 40: out of range, default kept"),
              std::string::npos);
}

TEST_F(SettingsTest, integersWithinRange) {
    loadSettingsText("[gamepad]\na = 12\nb = x\nc = -3\n");
    EXPECT_EQ(settingInt("gamepad", "a", 0, 0, 100), 12);
    // x is not a number, so the default 5 is used; -3 below is kept because that range starts at
    // -10.
    EXPECT_EQ(settingInt("gamepad", "b", 5, 0, 100), 5);
    EXPECT_EQ(settingInt("gamepad", "c", 5, -10, 100), -3);
    EXPECT_EQ(settingInt("gamepad", "missing", 9, 0, 100), 9);
}

}  // namespace
