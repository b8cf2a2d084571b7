/*
 * Checks that a new particle pool gets the requested capacity, with a negative request giving
 * zero, and that no particle starts active.
 */
#include "entity/particles.h"

#include <gtest/gtest.h>

namespace {

TEST(Particles, poolHoldsOnlyFreeParticles) {
    struct Case { int32_t requested; int32_t capacity; } cases[] = {
        {0, 0}, {200, 200}, {500, 500}, {-5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        createParticlePool(c.requested);
        EXPECT_EQ(particleCapacity(), c.capacity);
        EXPECT_EQ(countActiveParticles(), 0);
    }
}

}  // namespace
