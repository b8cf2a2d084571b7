// A loaded profile ("prof1.dat" .. "prof3.dat"): where and how a saved game
// continues.
#pragma once

#include <cstdint>
#include <vector>

// One weapon slot of the player or of a profile; weaponId 0 is an empty slot.
struct WeaponSlot {
    int32_t weaponId = 0;  // icon column in the weapon-icon sheet
    int32_t level = 0;     // 1-3
    int32_t spare = 0;     // carried, not used
    int32_t maxAmmo = 0;   // 0: no ammunition count
    int32_t ammo = 0;
};

// Offsets into a profile's 1000-byte flag block that are also read as numbers.
enum ProfileFlagByte : int {
    ProfileAppearanceByte = 996,  // the player's costume row pair (signed)
    ProfileIconByte = 998,        // icon column on the profile panel (signed)
};

struct ProfileRecord {
    uint8_t present = 0;  // 1 if the file could be opened
    // The twelve int32 of file offsets 8-55, in file order.
    int32_t stage = 0;
    int32_t unused12 = 0;
    int32_t x = 0;        // world units
    int32_t y = 0;
    int32_t unused24 = 0;
    int32_t maxLife = 0;  // only the low 16 bits count, as a signed value
    int32_t life = 0;
    int32_t currentWeapon = 0;
    int32_t unused40 = 0;
    int32_t equip = 0;
    int32_t unused48 = 0;
    int32_t unused52 = 0;
    std::vector<int32_t> blockB;  // 16 values from offset 344, kept, not used
    WeaponSlot weapons[8];
    std::vector<int32_t> blockA;  // 32 values from offset 216, kept, not used
    std::vector<uint8_t> flags;   // the 1000 flag bytes from offset 540
};
