// The game flags: one 1000-byte block owned by this module.
#include "script/flags.h"

#include <cstring>

namespace {

struct GameFlags {
    uint8_t bytes[FlagBytes];
};

GameFlags gameFlags;

}  // namespace

bool testFlag(uint32_t n) {
    if (n >= FlagCount)
        return false;
    // Flag n is bit n % 8 of byte n / 8, lowest bit first, so flag 13 is bit 5 of byte 1; numbers
    // from FlagCount up read as clear.
    return (gameFlags.bytes[n / 8] >> (n % 8)) & 1;
}

void setFlag(uint32_t n) {
    if (n < FlagCount)
        gameFlags.bytes[n / 8] |= uint8_t(1u << (n % 8));
}

void clearFlag(uint32_t n) {
    if (n < FlagCount)
        gameFlags.bytes[n / 8] &= uint8_t(~(1u << (n % 8)));
}

void clearAllFlags() {
    std::memset(gameFlags.bytes, 0, sizeof gameFlags.bytes);
}

// Reads exactly FlagBytes bytes from block, so the caller must supply that many.
void loadFlags(const uint8_t* block) {
    std::memcpy(gameFlags.bytes, block, sizeof gameFlags.bytes);
}

const uint8_t* flagBytes() {
    return gameFlags.bytes;
}
