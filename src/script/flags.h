// The game flags: 8000 numbered on/off flags held in 1000 bytes.
#pragma once

#include <cstdint>

const int FlagBytes = 1000;

// True when n < 8000 and flag n is set.
bool testFlag(uint32_t n);
// Sets flag n when n < 8000.
void setFlag(uint32_t n);
// Clears flag n when n < 8000.
void clearFlag(uint32_t n);
// Clears every flag (a new game).
void clearAllFlags();
// Copies a block of FlagBytes bytes into the flags (a profile's flags).
void loadFlags(const uint8_t* block);
