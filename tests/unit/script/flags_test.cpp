/*
 * Checks the game flag store: one bit per flag number, flag n at byte n / 8 and bit n % 8 of a
 * block of FlagBytes bytes. Numbers from 8000 up are ignored by set, clear and test alike.
 * loadFlags copies a whole block in, and clearAllFlags zeroes every byte.
 */
#include "script/flags.h"

#include <vector>

#include "test_support.h"

namespace {

// A copy of the whole block, so that a call can be checked to have changed no byte.
std::vector<uint8_t> currentBytes() {
    return std::vector<uint8_t>(flagBytes(), flagBytes() + FlagBytes);
}

TEST(GameFlags, eachFlagIsItsOwnBitAndNumbersFrom8000ChangeNothing) {
    clearAllFlags();
    setFlag(3);
    EXPECT_TRUE(testFlag(3));
    EXPECT_FALSE(testFlag(1));
    EXPECT_FALSE(testFlag(2));
    EXPECT_FALSE(testFlag(4));
    // Flag 3 is bit 3 of byte 0, giving 0x08.
    EXPECT_EQ(flagBytes()[0], 0x08);

    clearAllFlags();
    setFlag(0);
    EXPECT_TRUE(testFlag(0));
    setFlag(8);
    EXPECT_EQ(flagBytes()[1], 0x01);
    setFlag(9);
    clearFlag(9);
    EXPECT_TRUE(testFlag(8));
    EXPECT_FALSE(testFlag(9));

    clearAllFlags();
    setFlag(7999);
    // 7999 = 999 * 8 + 7, so the last flag is the top bit of byte 999.
    EXPECT_EQ(flagBytes()[999], 0x80);
    EXPECT_TRUE(testFlag(7999));
    std::vector<uint8_t> before = currentBytes();
    setFlag(8000);
    // As a uint32_t, -1 is far past the block, like 8000; neither set nor clear may touch a byte.
    setFlag(static_cast<uint32_t>(-1));
    clearFlag(static_cast<uint32_t>(-1));
    EXPECT_EQ(currentBytes(), before);
    EXPECT_FALSE(testFlag(8000));
    EXPECT_FALSE(testFlag(static_cast<uint32_t>(-1)));

    std::vector<uint8_t> block(FlagBytes, 0);
    // 0x05 has bits 0 and 2 set, so flags 0 and 2 are set and flag 1 is not.
    block[0] = 0x05;
    loadFlags(block.data());
    EXPECT_TRUE(testFlag(0));
    EXPECT_FALSE(testFlag(1));
    EXPECT_TRUE(testFlag(2));
    EXPECT_EQ(currentBytes(), block);

    clearAllFlags();
    EXPECT_EQ(currentBytes(), std::vector<uint8_t>(FlagBytes, 0));
}

}  // namespace
