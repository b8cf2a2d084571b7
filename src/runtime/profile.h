// A profile ("prof1.dat" .. "prof3.dat"): where and how a saved game
// continues, the profile file's layout, its reader and its writer.
#pragma once

#include <cstddef>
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

// Size of a profile file and where its parts lie (little-endian throughout;
// bytes 0-7 are a header that is not checked).
enum ProfileLayout : size_t {
    ProfileFileSize = 1540,
    ProfileFieldsOffset = 8,     // the twelve int32 fields
    ProfileWeaponsOffset = 56,   // 8 weapon slots of five int32
    ProfileBlockAOffset = 216,   // 32 int32
    ProfileBlockBOffset = 344,   // 16 int32
    ProfileFlagsOffset = 540,    // 1000 flag bytes
};

// Fills record from the file at path. A missing file gives present 0 and no
// arrays; a file shorter than a profile is read as far as it goes, the rest
// counting as zero; bytes past the profile are not read.
void readProfile(ProfileRecord& record, const char* path);

// Fills record (present 1) from the bytes of a profile file; size may be
// anything, missing bytes count as zero.
void profileFromBytes(ProfileRecord& record, const uint8_t* bytes, size_t size);

// The 1540 bytes of a profile file holding record; the header, the unused
// fields, the unread gap and absent arrays are written as zero.
std::vector<uint8_t> profileToBytes(const ProfileRecord& record);

// Writes record as a profile file at path through a temporary file that is
// flushed to the disk before it is renamed over the old one; false (the old
// file untouched) when it cannot be written.
bool writeProfile(const ProfileRecord& record, const char* path);

// "prof1.dat", "prof2.dat" or "prof3.dat" for profile 0, 1 or 2; null for
// any other number.
const char* profilePath(int index);

// The signed flag byte at index (996 appearance, 998 icon); 0 when the
// record has no flag block.
int32_t profileFlagByte(const ProfileRecord& record, int index);
