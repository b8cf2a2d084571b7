// The particle pool: a fixed array of small sprite records apart from the
// entity lists, shared by every world.
#pragma once

#include <cstdint>

struct Particle {
    uint8_t active = 0;  // 0 free, 80 in use
    int32_t x = 0;       // units
    int32_t y = 0;
    int32_t xVel = 0;    // units per step
    int32_t yVel = 0;
    int8_t srcLeft = 0;  // picture corner in its sheet, pixels
    int8_t srcTop = 0;
    int8_t size = 0;     // picture width and height, pixels
};

// Replaces the pool by n free particles (none for n below 1, at most 2^20).
void createParticlePool(int32_t n);
int32_t particleCapacity();
// The number of particles in use.
int32_t countActiveParticles();
