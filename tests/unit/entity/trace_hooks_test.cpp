// The observer hooks see every entity that joins a list (spawns and stage
// placements), and none that a full list refuses; without hooks nothing is
// called.
#include "runtime/trace_hooks.h"

#include <vector>

#include "entity/placements.h"
#include "entity_test_support.h"

namespace {

struct Seen {
    int32_t kind;
    int32_t layer;
};
std::vector<Seen> seen;

class TraceHooksTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        seen.clear();
        TraceHooks hooks = traceHooks();
        hooks.entitySpawned = [](const Entity& e, int32_t layer) { seen.push_back({e.kind, layer}); };
        setTraceHooks(hooks);
    }
    void TearDown() override {
        installRecordingHooks();
        EntityTest::TearDown();
    }
};

TEST_F(TraceHooksTest, everyEntityJoiningAListIsSeenOnce) {
    reloadTable(2);
    spawnEntity(2, 0, 0, 0, 0, 0, nullptr, 3);
    spawnEntityFull(9, 0, 0, 0, 0, 0, 1, 0, 0, 0);
    smokeBurst(0, 0, 1024, 2);  // fills list 3
    spawnEntity(2, 0, 0, 0, 0, 0, nullptr, 3);  // refused: list 3 is full
    PlacementSet set;
    Placement p;
    p.kind = 33;
    set.entries.push_back(p);
    spawnPlacements(set);
    const std::vector<std::pair<int32_t, int32_t>> expected = {{2, 3}, {9, 1}, {4, 3}, {33, 0}};
    std::vector<std::pair<int32_t, int32_t>> got;
    for (const Seen& s : seen)
        got.push_back({s.kind, s.layer});
    EXPECT_EQ(got, expected);
}

TEST_F(TraceHooksTest, withoutHooksTheGameRunsAsUsual) {
    setTraceHooks(TraceHooks());
    ASSERT_NE(spawnEntity(2, 0, 0, 0, 0, 0, nullptr, 0), nullptr);
    playSound(3);
    updateEntities();
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(takePlayedSounds().empty());
}

}  // namespace
