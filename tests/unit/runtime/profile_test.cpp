// Profiles: reading prof*.dat into a record, and the player made from one.
#include <gtest/gtest.h>

#include "player/player.h"
#include "runtime/profile.h"
#include "script/flags.h"
#include "test_support.h"

namespace {

// Stores value little-endian: the low byte at offset, the high byte at offset + 3.
void put32(std::vector<uint8_t>& file, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        file[offset + size_t(i)] = uint8_t(value >> (8 * i));
}

// A full profile whose every int32 holds its own offset plus 1000 and whose
// flag bytes hold their index modulo 251; the header and the gap are 0xEE.
std::vector<uint8_t> numberedProfile() {
    // Ints run from offset 8 to 404 and flag bytes from 540 to 1539, so each int reads its offset
    // + 1000: the stage at 8 reads 1008.
    std::vector<uint8_t> file(ProfileFileSize, 0xEE);
    for (size_t offset = 8; offset < 408; offset += 4)
        put32(file, offset, uint32_t(offset + 1000));
    for (size_t i = 0; i < 1000; ++i)
        file[540 + i] = uint8_t(i % 251);
    return file;
}

class ProfileTest : public TempDirTest {};

TEST_F(ProfileTest, fullFileFillsEveryFieldInFileOrder) {
    writeBytes("prof1.dat", numberedProfile());
    ProfileRecord r;
    readProfile(r, "prof1.dat");
    EXPECT_EQ(r.present, 1);
    // Field i sits at offset 8 + 4 * i, hence the expected 1008 + 4 * i.
    const int32_t fields[12] = {r.stage,   r.song,    r.x,    r.y,
                                r.unused24, r.maxLife, r.life, r.currentWeapon,
                                r.unused40, r.equip,   r.unused48, r.unused52};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(fields[i], 1008 + 4 * i) << "field " << i;
    for (int s = 0; s < 8; ++s) {
        // Weapon slots start at offset 56 and take 20 bytes each, with the id at +0 and the ammo
        // at +16, so slot 1's ammo reads 1092.
        EXPECT_EQ(r.weapons[s].weaponId, 1056 + 20 * s) << s;
        EXPECT_EQ(r.weapons[s].ammo, 1072 + 20 * s) << s;
    }
    ASSERT_EQ(r.blockA.size(), 32u);
    // blockA starts at 216, right after the eight slots (56 + 160), and blockB at 344, after
    // blockA's 32 ints.
    EXPECT_EQ(r.blockA[0], 1216);
    EXPECT_EQ(r.blockA[31], 1340);
    ASSERT_EQ(r.blockB.size(), 16u);
    EXPECT_EQ(r.blockB[0], 1344);
    EXPECT_EQ(r.blockB[15], 1404);
    ASSERT_EQ(r.flags.size(), 1000u);
    EXPECT_EQ(r.flags[0], 0);
    EXPECT_EQ(r.flags[999], 999 % 251);
}

TEST_F(ProfileTest, shortFileIsReadAsFarAsItGoesAndTheRestIsZero) {
    std::vector<uint8_t> file = numberedProfile();
    // Only offsets 0 to 99 remain, which covers the twelve fields and the first weapon slots.
    file.resize(100);
    writeBytes("prof2.dat", file);
    ProfileRecord r;
    readProfile(r, "prof2.dat");
    EXPECT_EQ(r.present, 1);
    EXPECT_EQ(r.stage, 1008);
    EXPECT_EQ(r.unused52, 1052);
    // Slot 1 starts at 76, so its maxAmmo at +12 reads 1088.
    EXPECT_EQ(r.weapons[1].weaponId, 1076);
    EXPECT_EQ(r.weapons[1].maxAmmo, 1088);
    // Bytes 96-99 hold the low half of a field; 100 on are missing.
    EXPECT_EQ(r.weapons[2].weaponId, 1096);
    // Slot 2's level would lie at offset 100, the first missing byte.
    EXPECT_EQ(r.weapons[2].level, 0);
    EXPECT_EQ(r.weapons[7].ammo, 0);
    EXPECT_EQ(r.blockA, std::vector<int32_t>(32, 0));
    EXPECT_EQ(r.blockB, std::vector<int32_t>(16, 0));
    EXPECT_EQ(r.flags, std::vector<uint8_t>(1000, 0));
}

TEST_F(ProfileTest, missingFileIsAbsentWithNoArrays) {
    ProfileRecord r;
    r.stage = 9;
    readProfile(r, "prof3.dat");
    EXPECT_EQ(r.present, 0);
    // The stage set to 9 beforehand is reset: a missing file leaves a zeroed record rather than
    // the old values.
    EXPECT_EQ(r.stage, 0);
    EXPECT_TRUE(r.blockA.empty());
    EXPECT_TRUE(r.blockB.empty());
    EXPECT_TRUE(r.flags.empty());
    EXPECT_EQ(r.weapons[0].weaponId, 0);
    // profileFlagByte gives 0 when flags is empty.
    EXPECT_EQ(profileFlagByte(r, ProfileAppearanceByte), 0);
}

TEST_F(ProfileTest, bytesOfARecordReadBackUnchanged) {
    std::vector<uint8_t> file = numberedProfile();
    // What a record does not keep is written as zero.
    for (size_t i : {0, 1, 2, 3, 4, 5, 6, 7})
        file[i] = 0;
    for (size_t i = 408; i < 540; ++i)
        file[i] = 0;
    ProfileRecord r;
    profileFromBytes(r, file.data(), file.size());
    EXPECT_EQ(profileToBytes(r), file);
}

TEST(PlayerFromProfile, takesPositionLifeEquipmentWeaponsAndFlags) {
    ProfileRecord profile;
    profile.present = 1;
    profile.x = 40960;
    profile.y = -81920;
    profile.maxLife = 0x7FFF0009;  // only the low 16 bits count
    profile.life = 6;
    profile.currentWeapon = 1;
    profile.equip = 0x21;
    profile.weapons[7] = WeaponSlot{5, 2, 9, 100, 40};
    profile.flags.assign(1000, 0);
    profile.flags[1] = 0x10;  // flag 12
    // Read as a signed byte 0xFE gives appearance -2, and its bit 1 makes flag
    // ProfileAppearanceByte * 8 + 1 true; flags count from bit 0 of each byte, so 0x10 in byte 1
    // is flag 8 + 4 = 12.
    profile.flags[ProfileAppearanceByte] = 0xFE;
    setFlag(7999);
    Player player(profile);
    EXPECT_EQ(player.x, 40960);
    EXPECT_EQ(player.y, -81920);
    EXPECT_EQ(player.maxLife, 9);
    EXPECT_EQ(player.life, 6);
    EXPECT_EQ(player.condition, uint32_t(Present));
    EXPECT_EQ(player.appearance, -2);
    EXPECT_EQ(player.equip, 0x21);
    EXPECT_EQ(player.currentWeapon, 1);
    EXPECT_EQ(player.weapons[7].weaponId, 5);
    EXPECT_EQ(player.weapons[7].spare, 9);
    EXPECT_EQ(player.weapons[7].ammo, 40);
    EXPECT_EQ(player.hitLeft, 2560);
    EXPECT_EQ(player.hitBottom, 4096);
    EXPECT_TRUE(testFlag(12));
    EXPECT_FALSE(testFlag(7999));  // replaced by the profile's flags
    EXPECT_TRUE(testFlag(ProfileAppearanceByte * 8 + 1));
    // Flags are global, so they are cleared for the tests that follow.
    clearAllFlags();
}

TEST(PlayerFromProfile, maxLifeIsTheSignedLowHalf) {
    const struct {
        int32_t stored, maxLife;
    } cases[] = {{0x12345, 0x2345}, {0xFFFF, -1}, {0x8000, -32768}, {-6, -6}, {0x10000, 0}};
    for (const auto& c : cases) {
        ProfileRecord profile;
        profile.maxLife = c.stored;
        EXPECT_EQ(Player(profile).maxLife, c.maxLife) << c.stored;
    }
}

}  // namespace
