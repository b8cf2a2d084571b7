/*
 * Checks entityPlayerInteraction, which compares one entity's hit box with the current player's.
 * By the entity's bits and kind, it pushes or carries the player, hurts it, picks the entity up,
 * or starts an event. Results come back in an InteractionResult (contact flags and whether damage
 * was dealt) and as changes to the player, the entity, the game mode, and the recorded sounds and
 * events. takePlayedSounds and takeStartedEvents drain those records between checks. Tests build
 * entities with body() on the stack, set the player's place, speed and the game mode, call once,
 * and compare. From the expectations, the player's half-width is 2560 units.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entity/entity_test_support.h"
#include "runtime/settings.h"

namespace {

// Every test places the entity here and the player at offsets from it.
const int32_t Ex = 100000, Ey = 100000;

class EntityInteractionTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        // The player is the fixture member, so tests set and read its fields directly.
        setCurrentPlayer(&player);
    }

    // An entity at (Ex, Ey) with an 8192-unit box on every side.
    Entity body(uint32_t bits, int32_t kind = 2) {
        Entity e;
        // Condition 0x80 marks the entity alive; a pick-up clears it to 0.
        e.x = Ex, e.y = Ey, e.kind = kind, e.bits = bits, e.condition = 0x80;
        e.hitFront = e.hitBack = e.hitTop = e.hitBottom = 8192;
        return e;
    }

    Player player;
};

TEST_F(EntityInteractionTest, hiddenPlayerIsUntouched) {
    player.condition = Present | Hidden;
    player.x = Ex + 2560 + 4000, player.y = Ey;
    // Kind 1 is picked up elsewhere in these tests, so an unchanged condition also shows it was
    // not taken.
    for (uint32_t bits : {uint32_t(Solid), uint32_t(SpecialSolid), uint32_t(TscOnContact)}) {
        Entity e = body(bits, 1);
        e.damage = 5;
        InteractionResult r = entityPlayerInteraction(e);
        EXPECT_EQ(r.contact, 0u);
        EXPECT_FALSE(r.damaged);
        EXPECT_EQ(e.condition, 0x80);
    }
    EXPECT_EQ(player.x, Ex + 2560 + 4000);
    EXPECT_EQ(player.xVel, 0);
    EXPECT_EQ(player.hitFlags, 0u);
    EXPECT_TRUE(takePlayedSounds().empty());
    EXPECT_TRUE(takeStartedEvents().empty());
}

TEST_F(EntityInteractionTest, bothSolidBitsPushSoftly) {
    // Solid, alone or with SpecialSolid, leaves the player in place and sets xVel to 512 away from
    // the entity. SpecialSolid alone moves the player to Ex + 8192 + 2560, flush with the entity's
    // right side, and keeps xVel 0.
    struct Case { const char* name; uint32_t bits; int32_t x; int32_t xVel; } cases[] = {
        {"solid", Solid, Ex + 2560 + 4000, 512},
        {"both", Solid | SpecialSolid, Ex + 2560 + 4000, 512},
        {"special solid", SpecialSolid, Ex + 8192 + 2560, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.x = Ex + 2560 + 4000, player.y = Ey, player.xVel = 0, player.hitFlags = 0;
        Entity e = body(c.bits);
        InteractionResult r = entityPlayerInteraction(e);
        EXPECT_EQ(r.contact, uint32_t(HitWallLeft));
        EXPECT_EQ(player.hitFlags, uint32_t(HitWallLeft));
        EXPECT_EQ(player.x, c.x);
        EXPECT_EQ(player.xVel, c.xVel);
    }
}

TEST_F(EntityInteractionTest, pickUpIsTakenOnceAndGoneNextTick) {
    struct Case { EntityKind kind; uint32_t bits; int sound; } cases[] = {
        {1, 0, 40}, {1, Solid, 40}, {86, Interactable, 39}, {87, SpecialSolid, 43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The row's bits and an 8-pixel box are written and reloaded before spawning.
        table.bits[c.kind] = uint16_t(c.bits);
        for (int i = 0; i < 4; ++i)
            table.hitBox[c.kind][i] = 8;
        reloadTable();
        // Beside the player, so that the solid kinds touch it too.
        Entity* drop = spawnEntity(c.kind, player.x - 4560, player.y, 0, 0, 0, nullptr, 0);
        ASSERT_NE(drop, nullptr);
        // The first update takes the drop. Its condition becomes 0 and one sound plays: 40 for
        // kind 1, 39 for 86, 43 for 87.
        updateEntities();
        EXPECT_EQ(drop->condition, 0);
        EXPECT_EQ(takePlayedSounds(), std::vector<int>({c.sound}));
        // The second update removes the drop without a sound.
        updateEntities();
        EXPECT_EQ(countEntities(), 0);
        EXPECT_TRUE(takePlayedSounds().empty());
    }
}

TEST_F(EntityInteractionTest, contactEventStartsOnlyWhileNoScriptRuns) {
    Entity e = body(TscOnContact);
    e.event = 300;
    player.x = Ex, player.y = Ey;
    entityPlayerInteraction(e);
    // Starting the event also sets ScriptRunning in the game mode.
    EXPECT_EQ(takeStartedEvents(), std::vector<int>({300}));
    // The event now runs: touching again does nothing.
    EXPECT_TRUE(gameMode() & ScriptRunning);
    entityPlayerInteraction(e);
    EXPECT_TRUE(takeStartedEvents().empty());
    // Out of reach: nothing either.
    setGameMode(PlayerControl);
    // The plain test reaches up to 1023 units past the box side, so Ex + 8192 + 1024 + 1 is
    // outside. Setting PlayerControl alone clears the running flag first.
    player.x = Ex + 8192 + 1024 + 1;
    entityPlayerInteraction(e);
    EXPECT_TRUE(takeStartedEvents().empty());
}

TEST_F(EntityInteractionTest, damageDependsOnBitsControlAndScript) {
    player.x = Ex, player.y = Ey;
    // Damage needs a positive damage value, PlayerControl without ScriptRunning, and no
    // Interactable bit. Adding Solid does not bring it back.
    struct Case { const char* name; uint32_t bits; int32_t damage; uint8_t mode; bool hurt; } cases[] = {
        {"plain", 0, 3, PlayerControl, true},
        {"no damage", 0, 0, PlayerControl, false},
        {"script running", 0, 3, PlayerControl | ScriptRunning, false},
        {"no control", 0, 3, 0, false},
        {"interactable", Interactable, 1000, PlayerControl, false},
        {"interactable, solid", Interactable | Solid, 1000, PlayerControl, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setGameMode(c.mode);
        Entity e = body(c.bits);
        e.damage = c.damage;
        player.hitFlags = 0;
        EXPECT_EQ(entityPlayerInteraction(e).damaged, c.hurt);
    }
}

TEST_F(EntityInteractionTest, noRearTopAttackHurtsOnlyFromItsMovingSide) {
    // The plain contact test only ever reports the left-wall bit.
    player.x = Ex, player.y = Ey;
    // Only a positive xVel hurts. Unlike plain damage, a zero damage value or a running script
    // does not prevent it, but lacking PlayerControl does.
    struct Case { int32_t xVel; int32_t damage; uint8_t mode; bool hurt; } cases[] = {
        {1, 2, PlayerControl, true},
        {0, 2, PlayerControl, false},
        {-1, 2, PlayerControl, false},
        {1, 0, PlayerControl, true},                   // damage not tested here
        {1, 2, PlayerControl | ScriptRunning, true},   // nor a running script
        {1, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xVel);
        setGameMode(c.mode);
        Entity e = body(NoRearTopAtt);
        e.xVel = c.xVel;
        e.damage = c.damage;
        InteractionResult r = entityPlayerInteraction(e);
        EXPECT_EQ(r.contact, uint32_t(HitWallLeft));
        EXPECT_EQ(r.damaged, c.hurt);
    }
}

TEST_F(EntityInteractionTest, plainContactFollowsTheFacing) {
    // Front 2048 and back 8192: the reach to the right depends on the facing.
    struct Case { int32_t direction; int32_t dx; uint32_t contact; } cases[] = {
        {0, 8192 + 1023, HitWallLeft}, {0, 8192 + 1024, 0},
        {2, 2048 + 1023, HitWallLeft}, {2, 2048 + 1024, 0},
        {2, -(8192 + 1023), HitWallLeft}, {0, -(2048 + 1024), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        Entity e = body(0);
        e.hitFront = 2048;
        e.direction = c.direction;
        player.x = Ex + c.dx, player.y = Ey;
        EXPECT_EQ(entityPlayerInteraction(e).contact, c.contact);
    }
}

TEST_F(EntityInteractionTest, hardLandingPlaysItsSoundAboveAThreshold) {
    // The sound plays only for yVel above 1024. In every row the player is set on the top at the
    // same height and its speed cleared.
    struct Case { int32_t yVel; std::vector<int> sounds; } cases[] = {
        {1500, {74}}, {1025, {74}}, {1024, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yVel);
        Entity e = body(SpecialSolid);
        e.hitTop = e.hitBottom = 4096;
        player.x = Ex, player.y = Ey - 4096 - 4096 + 3000, player.yVel = c.yVel, player.hitFlags = 0;
        InteractionResult r = entityPlayerInteraction(e);
        EXPECT_EQ(r.contact, uint32_t(HitGround));
        EXPECT_EQ(takePlayedSounds(), c.sounds);
        EXPECT_EQ(player.y, Ey - 4096 - 4096 + 512);
        EXPECT_EQ(player.yVel, 0);
        EXPECT_TRUE(player.hitFlags & HitGround);
    }
}

TEST_F(EntityInteractionTest, ridingCarriesThePlayerWithTheEntity) {
    for (uint32_t bits : {uint32_t(Solid), uint32_t(SpecialSolid)}) {
        SCOPED_TRACE(bits);
        Entity e = body(bits);
        e.xVel = 300, e.yVel = 100;
        player.x = Ex, player.y = Ey - 8192 - 4096 + 1000, player.yVel = 200, player.hitFlags = 0;
        // The player moves by the entity's xVel of 300, sits at Ey − 8192 − 4096 + 512, and takes
        // the entity's yVel of 100.
        entityPlayerInteraction(e);
        EXPECT_EQ(player.x, Ex + 300);
        EXPECT_EQ(player.y, Ey - 8192 - 4096 + 512);
        EXPECT_EQ(player.yVel, 100);
    }
}

TEST_F(EntityInteractionTest, bouncyTopThrowsThePlayerEveryTick) {
    for (uint32_t bits : {uint32_t(Solid | BouncyTop), uint32_t(SpecialSolid | BouncyTop)}) {
        SCOPED_TRACE(bits);
        Entity e = body(bits);
        e.yVel = 100;
        const int32_t y = Ey - 8192 - 4096 + 1000;
        player.x = Ex, player.y = y, player.hitFlags = HitGround;
        // Even with HitGround already set, each tick sets yVel to the entity's 100 minus 512 and
        // leaves y alone.
        for (int tick = 0; tick < 3; ++tick) {
            player.yVel = 50;
            EXPECT_EQ(entityPlayerInteraction(e).contact, uint32_t(HitGround));
            EXPECT_EQ(player.yVel, 100 - 512);
            EXPECT_EQ(player.y, y);
        }
    }
}

TEST_F(EntityInteractionTest, inspectingAnInteractableEntityStartsItsEvent) {
    Entity e = body(Interactable);
    e.event = 410;
    player.x = Ex, player.y = Ey, player.xVel = 100, player.inspectMark = 1;
    player.condition = Present | Inspecting;
    // The event starts, xVel is cleared and inspectMark is reset to 0.
    entityPlayerInteraction(e);
    EXPECT_EQ(takeStartedEvents(), std::vector<int>({410}));
    EXPECT_EQ(player.xVel, 0);
    EXPECT_EQ(player.inspectMark, 0);
    // Not while a script runs, and not without inspecting.
    player.xVel = 100;
    // ScriptRunning is still set from the started event, so this call does nothing. The next call
    // has control but no Inspecting, so nothing starts either.
    entityPlayerInteraction(e);
    setGameMode(PlayerControl);
    player.condition = Present;
    entityPlayerInteraction(e);
    EXPECT_TRUE(takeStartedEvents().empty());
    EXPECT_EQ(player.xVel, 100);
}

TEST_F(EntityInteractionTest, noPlayerNoInteraction) {
    setCurrentPlayer(nullptr);
    // Kind 1 with Solid and a contact event: with no player, none of them acts.
    Entity e = body(Solid | TscOnContact, 1);
    EXPECT_EQ(entityPlayerInteraction(e).contact, 0u);
    EXPECT_EQ(e.condition, 0x80);
}

// "Special Solid" like a wall: the player is placed against the side it is
// on and takes the entity's speed when moving into it; from below, a rise
// faster than the entity's puts the player one pixel under it.
TEST_F(EntityInteractionTest, hardPushOnEachSideAndFromBelow) {
    struct Case {
        const char* name;
        int32_t x, y, xVel, yVel;  // the player's
        int32_t entityXVel, entityYVel;
        uint32_t contact;
        int32_t afterX, afterY, afterXVel, afterYVel;
    } cases[] = {
        {"right of it", Ex + 8752, Ey, -500, 0, 300, 0, HitWallLeft, Ex + 10752, Ey, 300, 0},
        {"right of it, moving away", Ex + 8752, Ey, 600, 0, 300, 0, HitWallLeft, Ex + 10752, Ey, 600, 0},
        {"left of it", Ex - 8752, Ey, 500, 0, -300, 0, HitWallRight, Ex - 10752, Ey, -300, 0},
        {"below, rising fast", Ex, Ey + 11288, 0, -700, 0, 0, HitCeiling, Ex, Ey + 12800, 0, 0},
        {"below, rising slower than it", Ex, Ey + 11288, 0, -200, 0, -400, HitCeiling, Ex, Ey + 11288, 0, 0},
    };
    // Moving into the entity, the player takes its xVel (300 or −300); moving away, it keeps its
    // own. From below, Ey + 11288 becomes Ey + 12800 when the player rises at −700 against the
    // entity's 0. It stays put when rising at −200 against −400, and yVel ends at 0 in both cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity e = body(SpecialSolid);
        e.xVel = c.entityXVel, e.yVel = c.entityYVel;
        player.x = c.x, player.y = c.y, player.xVel = c.xVel, player.yVel = c.yVel;
        player.hitFlags = 0;
        EXPECT_EQ(entityPlayerInteraction(e).contact, c.contact);
        EXPECT_EQ(player.hitFlags, c.contact);
        EXPECT_EQ(player.x, c.afterX);
        EXPECT_EQ(player.y, c.afterY);
        EXPECT_EQ(player.xVel, c.afterXVel);
        EXPECT_EQ(player.yVel, c.afterYVel);
    }
}

// "Solid" pushes softly: on its left side the player is slowed towards the
// left, never moved; on its top the player rides only when falling faster
// than the entity and not already standing.
TEST_F(EntityInteractionTest, softPushLeftSideAndWhenThePlayerDoesNotRide) {
    // The player's feet are inside the entity's top here. A ride moves it up to Ey − 8192 − 4096 +
    // 512.
    const int32_t onTop = Ey - 11288;
    struct Case {
        const char* name;
        int32_t x, y, xVel, yVel;
        uint32_t hitFlags;
        uint32_t contact;
        int32_t afterY, afterXVel, afterYVel;
    } cases[] = {
        {"left side, at rest", Ex - 6240, Ey, 0, 0, 0, HitWallRight, Ey, -512, 0},
        {"left side, already -512", Ex - 6240, Ey, -512, 0, 0, HitWallRight, Ey, -512, 0},
        {"left side, faster", Ex - 6240, Ey, -600, 0, 0, HitWallRight, Ey, -600, 0},
        {"top, already standing", Ex, onTop, 0, 300, HitGround, 0, onTop, 0, 300},
        {"top, rising", Ex, onTop, 0, -300, 0, 0, onTop, 0, -300},
        {"top, as fast as it", Ex, onTop, 0, 100, 0, 0, onTop, 0, 100},
        {"top, falling faster", Ex, onTop, 0, 300, 0, HitGround, Ey - 8192 - 4096 + 512, 0, 100},
    };
    // Left side: xVel becomes −512 unless it is already that fast or faster leftward. Top: the
    // player rides only when falling faster than the entity's 100 and not already holding
    // HitGround, and then takes yVel 100.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity e = body(Solid);
        e.yVel = 100;
        player.x = c.x, player.y = c.y, player.xVel = c.xVel, player.yVel = c.yVel;
        player.hitFlags = c.hitFlags;
        EXPECT_EQ(entityPlayerInteraction(e).contact, c.contact);
        EXPECT_EQ(player.x, c.x);
        EXPECT_EQ(player.y, c.afterY);
        EXPECT_EQ(player.xVel, c.afterXVel);
        EXPECT_EQ(player.yVel, c.afterYVel);
    }
}

// At the farthest place where each test still touches, on every side of a
// large box, a touch still acts (hurts, is picked up, starts its event,
// starts an inspection, pushes); one unit further nothing happens.
TEST_F(EntityInteractionTest, eachTouchActsAtTheEdgeOfItsReach) {
    enum Act { Hurts, PickedUp, ContactEvent, Inspected, Pushed };
    struct Case { const char* name; uint32_t bits; EntityKind kind; Act act; } cases[] = {
        {"contact damage", 0, 2, Hurts},
        {"front-only damage", NoRearTopAtt, 2, Hurts},
        {"pick-up 1", 0, 1, PickedUp},
        {"pick-up 86", 0, 86, PickedUp},
        {"pick-up 87", 0, 87, PickedUp},
        {"contact trigger", TscOnContact, 2, ContactEvent},
        {"inspection", Interactable, 2, Inspected},
        {"solid", Solid, 2, Pushed},
        {"special solid", SpecialSolid, 2, Pushed},
        {"solid damage", Solid, 2, Hurts},
    };
    // A default Player supplies the box sides used to compute each reach.
    const Player shape;
    const int32_t w = shape.hitRight, top = shape.hitTop, bottom = shape.hitBottom;
    // In units: front 10240, back 30720, top 15360, bottom 25600.
    const int32_t front = 20 * 512, back = 60 * 512, eTop = 30 * 512, eBottom = 50 * 512;
    // Offsets of the player from the entity just within reach on the right,
    // left, top and bottom; the plain test's reach follows the facing
    // (direction 0: the front is on the left).
    struct Edge { int32_t dx, dy, outX, outY; };
    // Solid reaches the back plus the player's half-width on the right, but 512 units less on the
    // left. SpecialSolid reaches the same distance on both sides. The plain test reaches the box
    // side plus 1023, using the front on the left and the back on the right. For solids, the top
    // and bottom reaches add the player's own bottom and top.
    auto edges = [&](uint32_t bits) -> std::vector<Edge> {
        if (bits & Solid)
            return {{back + w - 1, 0, 1, 0}, {-(back + w - 512) + 1, 0, -1, 0},
                    {0, -(eTop + bottom) + 1, 0, -1}, {0, eBottom + top - 1, 0, 1}};
        if (bits & SpecialSolid)
            return {{back + w - 1, 0, 1, 0}, {-(back + w) + 1, 0, -1, 0},
                    {0, -(eTop + bottom) + 1, 0, -1}, {0, eBottom + top - 1, 0, 1}};
        return {{back + 1023, 0, 1, 0}, {-(front + 1023), 0, -1, 0},
                {0, -(eTop + 1023), 0, -1}, {0, eBottom + 1023, 0, 1}};
    };
    setGameRules(true);
    for (const Case& c : cases) {
        for (const Edge& edge : edges(c.bits)) {
            for (bool inside : {true, false}) {
                SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(edge.dx) + ", " +
                             std::to_string(edge.dy) + (inside ? " inside" : " outside"));
                // Resets the mode each round, dropping any ScriptRunning left by an event started
                // in the previous round.
                setGameMode(PlayerControl);
                // A fresh player each round, so life, flags and speeds do not carry over.
                player = Player();
                // Outside rounds move the player one unit farther away along the edge being
                // tested.
                player.x = Ex + edge.dx + (inside ? 0 : edge.outX);
                player.y = Ey + edge.dy + (inside ? 0 : edge.outY);
                player.yVel = edge.dy < 0 ? 1 : 0;  // falling onto its top
                player.condition = Present | (c.act == Inspected ? uint32_t(Inspecting) : 0u);
                Entity e = body(c.bits, c.kind);
                e.hitFront = front, e.hitBack = back, e.hitTop = eTop, e.hitBottom = eBottom;
                // A damage of 3 takes a default player's life from 7 to 4.
                e.damage = c.act == Hurts ? 3 : 0;
                e.xVel = 1;  // the plain test's touch is on the player's left
                e.event = 500;
                const InteractionResult r = entityPlayerInteraction(e);
                // Sounds are drained so the next round starts with none recorded.
                takePlayedSounds();
                const std::vector<int> events = takeStartedEvents();
                switch (c.act) {
                case Hurts:
                    EXPECT_EQ(r.damaged, inside);
                    EXPECT_EQ(player.life, inside ? 4 : 7);
                    break;
                case PickedUp:
                    EXPECT_EQ(e.condition, inside ? 0 : 0x80);
                    break;
                case ContactEvent:
                case Inspected:
                    EXPECT_EQ(events, inside ? std::vector<int>({500}) : std::vector<int>());
                    break;
                case Pushed:
                    // For pushes, only whether any contact flag was set is checked, not which one.
                    EXPECT_EQ(r.contact != 0, inside);
                    EXPECT_EQ(player.hitFlags != 0, inside);
                    break;
                }
            }
        }
    }
    setGameRules(false);
}

}  // namespace
