// Profiles: reading "prof1.dat" .. "prof3.dat" into ProfileRecord, and
// writing a record back in the same byte form (the saving game and the
// profile tool).
#include "runtime/profile.h"

#include <cstdio>
#include <cstring>

#include "runtime/file_io.h"

namespace {

// Twelve four-byte fields fill offsets 8 to 55, ending where the weapon slots begin at 56.
const int FieldCount = 12;
// Eight slots of 20 bytes fill 56 to 215; block A's 32 values then fill 216 to 343 and block B's
// 16 fill 344 to 407, leaving 408 to 539 unread before the flags.
const int WeaponSlotCount = 8;
const int BlockACount = 32;
const int BlockBCount = 16;
// Offset 540 plus these 1000 bytes ends exactly at the 1540-byte file size.
const int FlagBlockBytes = 1000;

// Byte 0 is the lowest: bytes 01 02 00 00 give 513. Shifting in uint32_t avoids signed overflow
// for a top byte of 0x80 or more, and the final cast makes FF FF FF FF read as -1.
int32_t readLE32(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void writeLE32(uint8_t* p, int32_t value) {
    uint32_t v = uint32_t(value);
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

// The twelve int32 fields in file order.
int32_t* fieldsOf(ProfileRecord& r, int i) {
    // Rebuilt on each call; i must lie in 0 to 11, which the loops over FieldCount keep.
    int32_t* fields[FieldCount] = {&r.stage,   &r.unused12, &r.x,    &r.y,
                                   &r.unused24, &r.maxLife, &r.life, &r.currentWeapon,
                                   &r.unused40, &r.equip,   &r.unused48, &r.unused52};
    return fields[i];
}

int32_t* weaponFieldOf(WeaponSlot& slot, int i) {
    int32_t* fields[5] = {&slot.weaponId, &slot.level, &slot.spare, &slot.maxAmmo, &slot.ammo};
    return fields[i];
}

// The caller must supply at least offset + 4 × count bytes; profileFromBytes passes its
// zero-padded 1540-byte copy.
std::vector<int32_t> readBlock(const uint8_t* file, size_t offset, int count) {
    std::vector<int32_t> block(size_t(count), 0);
    for (int i = 0; i < count; ++i)
        block[size_t(i)] = readLE32(file + offset + 4 * size_t(i));
    return block;
}

void writeBlock(uint8_t* file, size_t offset, const std::vector<int32_t>& block, int count) {
    // Writes no more than count values and no more than the vector holds, so an empty block stays
    // zero and extra values are dropped.
    for (int i = 0; i < count && size_t(i) < block.size(); ++i)
        writeLE32(file + offset + 4 * size_t(i), block[size_t(i)]);
}

}  // namespace

void profileFromBytes(ProfileRecord& record, const uint8_t* bytes, size_t size) {
    // Everything past the end of a short file reads as zero.
    uint8_t file[ProfileFileSize] = {};
    // A 100-byte file, say, fills the fields, weapon slots 0 and 1 and the first field of slot 2;
    // every later value reads as zero.
    if (size > 0)
        std::memcpy(file, bytes, size < ProfileFileSize ? size : size_t(ProfileFileSize));
    // present becomes 1 even for zero bytes; only readProfile's missing-file case leaves it 0.
    record = ProfileRecord();
    record.present = 1;
    for (int i = 0; i < FieldCount; ++i)
        *fieldsOf(record, i) = readLE32(file + ProfileFieldsOffset + 4 * i);
    for (int s = 0; s < WeaponSlotCount; ++s)
        for (int i = 0; i < 5; ++i)
            *weaponFieldOf(record.weapons[s], i) = readLE32(file + ProfileWeaponsOffset + 20 * s + 4 * i);
    record.blockA = readBlock(file, ProfileBlockAOffset, BlockACount);
    record.blockB = readBlock(file, ProfileBlockBOffset, BlockBCount);
    record.flags.assign(file + ProfileFlagsOffset, file + ProfileFlagsOffset + FlagBlockBytes);
}

void readProfile(ProfileRecord& record, const char* path) {
    record = ProfileRecord();
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr)
        return;
    uint8_t file[ProfileFileSize] = {};
    size_t got = std::fread(file, 1, sizeof file, f);
    std::fclose(f);
    profileFromBytes(record, file, got);
}

std::vector<uint8_t> profileToBytes(const ProfileRecord& record) {
    std::vector<uint8_t> out(ProfileFileSize, 0);
    // fieldsOf takes a non-const record, so the fields are read through this copy.
    ProfileRecord copy = record;
    for (int i = 0; i < FieldCount; ++i)
        writeLE32(&out[ProfileFieldsOffset + 4 * size_t(i)], *fieldsOf(copy, i));
    for (int s = 0; s < WeaponSlotCount; ++s)
        for (int i = 0; i < 5; ++i)
            writeLE32(&out[ProfileWeaponsOffset + 20 * size_t(s) + 4 * size_t(i)],
                      *weaponFieldOf(copy.weapons[s], i));
    writeBlock(out.data(), ProfileBlockAOffset, record.blockA, BlockACount);
    writeBlock(out.data(), ProfileBlockBOffset, record.blockB, BlockBCount);
    // Fewer than 1000 flag bytes leave the rest zero; more are cut at 1000.
    size_t flagBytes = record.flags.size() < size_t(FlagBlockBytes) ? record.flags.size() : size_t(FlagBlockBytes);
    if (flagBytes > 0)
        std::memcpy(&out[ProfileFlagsOffset], record.flags.data(), flagBytes);
    return out;
}

bool writeProfile(const ProfileRecord& record, const char* path) {
    return writeFileReplacing(path, profileToBytes(record));
}

const char* profilePath(int index) {
    static const char* const Paths[] = {"prof1.dat", "prof2.dat", "prof3.dat"};
    // Any other index, such as the -1 a game keeps when no slot was set, gives null, which
    // saveRunningGame logs as a failed save.
    return index >= 0 && index < 3 ? Paths[index] : nullptr;
}

int32_t profileFlagByte(const ProfileRecord& record, int index) {
    if (index < 0 || size_t(index) >= record.flags.size())
        return 0;
    // Sign-extends, so a stored 0xFF reads as -1.
    return int8_t(record.flags[size_t(index)]);
}
