// The game's 8000 persistent on/off flags, kept as 1000 bytes: flag n is bit
// n mod 8 (least significant first) of byte n div 8. The bytes are also the
// block stored in profiles and world snapshots.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t FlagCount = 8000;
constexpr size_t FlagBytes = FlagCount / 8;

// True when n < 8000 and flag n is set; false for every larger number.
bool testFlag(uint32_t n);

// Sets flag n; numbers of 8000 and above change nothing.
void setFlag(uint32_t n);

// Clears flag n; numbers of 8000 and above change nothing.
void clearFlag(uint32_t n);

// Clears every flag (a new game).
void clearAllFlags();

// Copies a 1000-byte block (a profile's or a snapshot's) into the flags.
void loadFlags(const uint8_t* block);

// The 1000 flag bytes, for snapshots and profiles to copy out.
const uint8_t* flagBytes();
