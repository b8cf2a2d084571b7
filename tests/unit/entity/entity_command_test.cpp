/*
 * Checks entityCommand, which selects entities by event number or kind across the four entity
 * lists and changes, kills, moves or follows them, or throws the current player. The results treat
 * list 0 apart: only there does a kind change reload the whole table row, and only there are
 * follow and throw targets searched. Each test spawns entities into chosen lists with spawn() and
 * reads back their fields. The command returns false in every checked case except a kind search
 * that finds something.
 */
#include <gtest/gtest.h>

#include "entity/entity_test_support.h"

namespace {

class EntityCommandTest : public EntityTest {
protected:
    // Judging by the expectations, row 10 gives hitBack 2048 and the Solid bit. Row 20 gives
    // hitBack 4096, the Interactable bit and life 5. reloadTable runs after these edits, before
    // any spawn.
    void SetUp() override {
        EntityTest::SetUp();
        setRow(table, 10, Solid, 4);
        setRow(table, 20, Interactable, 8);
        table.life[20] = 5;
        reloadTable();
    }

    // The event number is set after spawning so commands can select the entity by it.
    Entity* spawn(EntityKind kind, EntityLayer layer, int32_t event, int32_t x = 0) {
        Entity* e = spawnEntity(kind, x, 0, 0, 0, 0, nullptr, layer);
        e->event = event;
        return e;
    }
};

TEST_F(EntityCommandTest, changeKindTakesTheNewRowOnlyInListZero) {
    Entity* placed = spawn(10, 0, 50);
    Entity* scripted = spawn(10, 2, 50);
    Entity* other = spawn(10, 2, 51);
    // A dead entity in list 0 is still matched, and the change revives it to 0x80.
    placed->condition = 0;
    // Arguments: event 50, new kind 20, direction 2.
    EXPECT_FALSE(entityCommand(ChangeEntityKind, {50, 20, 2, 0}));

    EXPECT_EQ(placed->kind, 20);
    EXPECT_EQ(placed->hitBack, 4096);
    EXPECT_EQ(placed->bits, uint32_t(Interactable));
    EXPECT_EQ(placed->life, 5);
    EXPECT_EQ(placed->condition, 0x80);
    EXPECT_EQ(placed->direction, 2);

    // Outside list 0 only the kind and direction change; box, bits and life keep kind 10's values.
    EXPECT_EQ(scripted->kind, 20);
    EXPECT_EQ(scripted->hitBack, 2048);
    EXPECT_EQ(scripted->bits, uint32_t(Solid));
    EXPECT_EQ(scripted->life, 0);
    EXPECT_EQ(scripted->direction, 2);

    EXPECT_EQ(other->kind, 10);
}

TEST_F(EntityCommandTest, kindOutsideTheTableChangesNothing) {
    Entity* e = spawn(10, 0, 50);
    // Negative kinds and kinds of 361 or more leave the entity exactly as it was, direction
    // included.
    for (int32_t kind : {361, -1, 100000}) {
        EXPECT_FALSE(entityCommand(ChangeEntityKind, {50, kind, 2, 0}));
        EXPECT_EQ(e->kind, 10);
        EXPECT_EQ(e->direction, 0);
        EXPECT_EQ(e->hitBack, 2048);
    }
    EXPECT_FALSE(entityCommand(FindEntityKind, {361, 0, 0, 0}));
}

TEST_F(EntityCommandTest, killKindReachesEveryList) {
    for (EntityLayer layer = 0; layer < 4; ++layer)
        spawn(10, layer, 0);
    Entity* survivor = spawn(19, 1, 0);  // a kind without a routine
    EXPECT_FALSE(entityCommand(KillEntityKind, {10, 0, 0, 0}));
    for (EntityLayer layer = 0; layer < 4; ++layer)
        EXPECT_EQ(entityList(layer).front().condition, 0) << layer;
    EXPECT_EQ(survivor->condition, 0x80);
    // Killing only clears the condition. The next update removes the dead entities, leaving the
    // survivor.
    updateEntities();
    EXPECT_EQ(countEntities(), 1);
}

TEST_F(EntityCommandTest, findKindSeesAnyList) {
    spawn(20, 3, 0);
    EXPECT_TRUE(entityCommand(FindEntityKind, {20, 0, 0, 0}));
    EXPECT_FALSE(entityCommand(FindEntityKind, {10, 0, 0, 0}));
}

TEST_F(EntityCommandTest, eventCommandsChangeEveryMatchInEveryList) {
    Entity* a = spawn(10, 0, 7);
    Entity* b = spawn(10, 3, 7);
    Entity* c = spawn(10, 1, 8);
    // Arguments: event, new state, direction. Every entity with event 7 changes, whatever its
    // list.
    entityCommand(SetEntityState, {7, 12, 2, 0});
    EXPECT_EQ(a->state, 12);
    EXPECT_EQ(b->state, 12);
    EXPECT_EQ(b->direction, 2);
    EXPECT_EQ(c->state, 0);

    // Arguments: event, tile x, tile y, direction. Each tile coordinate is multiplied by 8192 to
    // give the position.
    entityCommand(MoveEntity, {7, 3, -2, 1});
    EXPECT_EQ(b->x, 3 * 8192);
    EXPECT_EQ(b->y, -2 * 8192);
    EXPECT_EQ(b->direction, 1);
    EXPECT_EQ(c->x, 0);

    // Only the event 8 entity dies; a keeps 0x80.
    entityCommand(KillEntity, {8, 0, 0, 0});
    EXPECT_EQ(c->condition, 0);
    EXPECT_EQ(a->condition, 0x80);
}

TEST_F(EntityCommandTest, unusedCodesSelectNothing) {
    Entity* e = spawn(10, 0, 6);
    // None of these codes is a command. Each call returns false and leaves state and condition
    // alone.
    for (int32_t code : {6, 7, 8, 11, -1}) {
        EXPECT_FALSE(entityCommand(code, {6, 6, 6, 6}));
        EXPECT_EQ(e->state, 0);
        EXPECT_EQ(e->condition, 0x80);
    }
}

TEST_F(EntityCommandTest, followSearchesListZeroOnly) {
    Entity* scripted = spawn(10, 2, 9);
    // The only match is in list 2, so the camera does not take it.
    entityCommand(FollowEntity, {9, 4, 0, 0});
    EXPECT_FALSE(isCameraTarget(&scripted->x, &scripted->y));
    Entity* placed = spawn(10, 0, 9);
    // Once a list 0 entity carries event 9, the camera targets its position fields.
    entityCommand(FollowEntity, {9, 4, 0, 0});
    EXPECT_TRUE(isCameraTarget(&placed->x, &placed->y));
}

TEST_F(EntityCommandTest, throwPlayerWithoutAMatchStillThrows) {
    Player player;
    setCurrentPlayer(&player);
    // With no matching entity, the first argument picks the side. 2 throws the player left and
    // turns it to face right, 0 does the reverse, and 1 throws it straight up with no facing bit.
    // Every case clears Inspecting and sets yVel to −512.
    struct Case { int32_t side; uint32_t facing; int32_t xVel; } cases[] = {
        {2, FaceRight, -512}, {0, FaceLeft, 512}, {1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        player.condition = Present | Inspecting;
        player.xVel = 0;
        player.yVel = 300;
        EXPECT_FALSE(entityCommand(ThrowPlayer, {c.side, 0, 0, 0}));
        EXPECT_EQ(player.condition, Present | c.facing);
        EXPECT_EQ(player.xVel, c.xVel);
        EXPECT_EQ(player.yVel, -512);
    }
}

TEST_F(EntityCommandTest, throwPlayerAwayFromTheEntityInListZero) {
    Player player;
    setCurrentPlayer(&player);
    player.condition = Present | FaceRight;
    // An entity to the player's left throws it right at 512 and turns it to face left, toward the
    // entity.
    spawn(10, 0, 7, player.x - 1);
    spawn(10, 2, 7, player.x + 1);  // not searched
    entityCommand(ThrowPlayer, {7, 0, 0, 0});
    EXPECT_EQ(player.condition, Present | FaceLeft);
    EXPECT_EQ(player.xVel, 512);

    clearEntities();
    // At the same x the player is thrown left and faces right, as for an entity on its right.
    spawn(10, 0, 7, player.x);
    entityCommand(ThrowPlayer, {7, 0, 0, 0});
    EXPECT_EQ(player.condition, Present | FaceRight);
    EXPECT_EQ(player.xVel, -512);
}

// This fixture sets no current player, and the matching entity must come through untouched.
TEST_F(EntityCommandTest, throwWithoutAPlayerChangesNoEntity) {
    Entity* e = spawn(10, 0, 7);
    EXPECT_FALSE(entityCommand(ThrowPlayer, {7, 0, 0, 0}));
    EXPECT_EQ(e->condition, 0x80);
}

}  // namespace
