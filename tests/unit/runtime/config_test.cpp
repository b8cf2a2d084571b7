/*
 * Checks readConfig on a file of little-endian 32-bit fields in the order colour depth, capacity,
 * particle count, music volume, fullscreen. Any field the file does not hold in full keeps its
 * default, and a missing file gives all defaults.
 */
#include "runtime/config.h"

#include "test_support.h"

namespace {

struct ConfigCase {
    const char* name;
    std::vector<int32_t> fileValues;  // empty with noFile: no file at all
    bool noFile;
    int32_t colorDepth, perList, particles, volume, fullscreen;
};

std::vector<uint8_t> encode(const std::vector<int32_t>& values) {
    std::vector<uint8_t> bytes;
    for (int32_t v : values)
        putLE32(bytes, uint32_t(v));
    return bytes;
}

class ConfigTest : public TempDirTest {};

TEST_F(ConfigTest, settingsFromFileOrDefaults) {
    // The expected per-list limit is the capacity divided by four, rounding down: 7 gives 1, 3
    // gives 0, 1600 gives 400.
    const ConfigCase cases[] = {
        {"no file", {}, true, 24, 400, 500, 45, 0},
        {"full file", {32, 400, 200, 100, 1}, false, 32, 100, 200, 100, 1},
        {"capacity 7", {24, 7, 500, 45, 0}, false, 24, 1, 500, 45, 0},
        {"capacity 3", {24, 3, 500, 45, 0}, false, 24, 0, 500, 45, 0},
        {"volume 250 kept as read", {24, 1600, 500, 250, 0}, false, 24, 400, 500, 250, 0},
        {"12-byte file", {16, 40, 7}, false, 16, 10, 7, 45, 0},
    };
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed for each case so that a file from the previous case never stands in for the
        // no-file case.
        std::remove("velmora.cfg");
        if (!c.noFile)
            writeBytes("velmora.cfg", encode(c.fileValues));
        Config config = readConfig("velmora.cfg");
        EXPECT_EQ(config.colorDepth, c.colorDepth);
        EXPECT_EQ(entityLimitPerList(config), c.perList);
        EXPECT_EQ(config.particleCount, c.particles);
        EXPECT_EQ(config.musicVolume, c.volume);
        EXPECT_EQ(config.fullscreen, c.fullscreen);
    }
}

TEST_F(ConfigTest, partialLastFieldKeepsItsDefault) {
    std::vector<uint8_t> bytes = encode({32, 400, 200});
    // The file is 14 bytes in all, so the volume field is two bytes short.
    bytes.push_back(7);  // two bytes of the volume field
    bytes.push_back(0);
    writeBytes("velmora.cfg", bytes);
    Config config = readConfig("velmora.cfg");
    EXPECT_EQ(config.particleCount, 200);
    EXPECT_EQ(config.musicVolume, 45);
}

}  // namespace
