// The particle pool.
#include "entity/particles.h"

#include <cstddef>
#include <vector>

namespace {

struct ParticlePool {
    int32_t capacity = 0;
    std::vector<Particle> particles;
};

ParticlePool pool;

// A configuration value beyond this would only exhaust memory.
const int32_t MaxParticles = 1 << 20;

}  // namespace

void createParticlePool(int32_t n) {
    // n is clamped to 0 through 2^20 before it sizes the vector.
    if (n < 0)
        n = 0;
    if (n > MaxParticles)
        n = MaxParticles;
    pool.capacity = n;
    // assign replaces every particle, so particles in use are dropped and all start free.
    pool.particles.assign(std::size_t(n), Particle());
}

int32_t particleCapacity() {
    return pool.capacity;
}

int32_t countActiveParticles() {
    int32_t active = 0;
    // A linear scan; any nonzero active value counts as in use.
    for (const Particle& p : pool.particles)
        if (p.active != 0)
            ++active;
    return active;
}
