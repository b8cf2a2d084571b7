/*
 * Exercises the four entity lists through spawning, per-tick update and draw, removal, and
 * snapshot copying, and checks sizes, record contents and pointer stability. Each test starts from
 * EntityTest's fixture: empty lists, a table written from `table` and loaded with a per-list limit
 * of 400, and an empty 20 x 20 map. updateEntities moves entities, resolves tiles, then lets them
 * touch the player. An entity whose condition drops to zero is still drawn that tick and is only
 * removed at the next update. Calls that must end the program run in a child process and are
 * judged by exit code and debug.txt.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "entity/entity_test_support.h"
#include "gfx/surfaces.h"
#include "runtime/log.h"

namespace {

// Adds nothing to EntityTest, so every test here starts with empty lists and a freshly loaded
// table.
class EntityListsTest : public EntityTest {};

TEST_F(EntityListsTest, fullListRefusesWhileOthersAccept) {
    // 400 is reloadTable's default per-list limit, so each of these appends must still succeed.
    for (int i = 0; i < 400; ++i)
        ASSERT_NE(spawnEntity(2, i, 0, 0, 0, 0, nullptr, 1), nullptr);
    // The 401st entity on layer 1 is refused with a null result.
    EXPECT_EQ(spawnEntity(2, 0, 0, 0, 0, 0, nullptr, 1), nullptr);
    // spawnEntityFull returns nothing, so its refusal can only be seen through the list size
    // checked next.
    spawnEntityFull(2, 0, 0, 0, 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(entityList(1).size(), 400u);
    // Each layer has its own limit, so the others still accept while layer 1 is full.
    for (EntityLayer layer : {0, 2, 3})
        EXPECT_NE(spawnEntity(2, 0, 0, 0, 0, 0, nullptr, layer), nullptr);
    // 400 + 3 = 403: the two refused calls added nothing to any list.
    EXPECT_EQ(countEntities(), 403);
}

// Only code can ask for a list that does not exist: it is stopped with a
// clear message instead of being handed another list.
TEST_F(EntityListsTest, listOutsideTheFourEndsTheProgram) {
    // Each body must run in a child process, because the out-of-range call ends the program.
    struct Case { void (*body)(); const char* message; } cases[] = {
        {[] { entityList(4); }, "Entity layer out of range: 4"},
        {[] { entityList(-1); }, "Entity layer out of range: -1"},
    };
    for (const Case& c : cases) {
        // Removing debug.txt first means its contents can only come from this child's run.
        std::remove("debug.txt");
        ChildResult child = runInChild(c.body);
        EXPECT_EQ(child.exitCode, 2) << c.message;
        EXPECT_EQ(readFile("debug.txt"), c.message);
    }
}

TEST_F(EntityListsTest, layerOrKindOutsideTheTablesCreatesNothing) {
    // The table has rows 0 to 360 and the layers are 0 to 3, so each case lies just outside one of
    // the two ranges.
    struct Case { EntityKind kind; EntityLayer layer; } cases[] = {
        {2, 4}, {2, -1}, {361, 0}, {-1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spawnEntity(c.kind, 0, 0, 0, 0, 0, nullptr, c.layer), nullptr);
        // Unlike entityList, the spawn calls refuse out-of-range input quietly rather than ending
        // the program.
        spawnEntityFull(c.kind, 0, 0, 0, 0, 0, c.layer, 0, 0, 0);
    }
    EXPECT_EQ(countEntities(), 0);
}

TEST_F(EntityListsTest, spawnSetsItsArgumentsOverAZeroRecordAndTheRow) {
    // Row 9 gets 6-pixel boxes, so every box edge becomes 6 * 512 = 3072 units.
    setRow(table, 9, Shootable, 6);
    table.life[9] = 3;
    reloadTable();
    Entity parent;
    Entity* e = spawnEntity(9, 100, 200, 30, -40, 2, &parent, 2);
    ASSERT_NE(e, nullptr);
    // A spawned entity is appended at the back of the list for its layer.
    EXPECT_EQ(e, &entityList(2).back());
    EXPECT_EQ(e->x, 100);
    EXPECT_EQ(e->y, 200);
    EXPECT_EQ(e->xVel, 30);
    EXPECT_EQ(e->yVel, -40);
    EXPECT_EQ(e->direction, 2);
    EXPECT_EQ(e->parent, &parent);
    EXPECT_EQ(e->kind, 9);
    // Life and bits come from the table row, not from the caller.
    EXPECT_EQ(e->life, 3);
    EXPECT_EQ(e->bits, uint32_t(Shootable));
    EXPECT_EQ(e->hitBack, 3072);
    // Spawning leaves condition at 0x80, the same value applyEntityTable sets.
    EXPECT_EQ(e->condition, 0x80);
    // Fields that are neither passed nor in the row stay zero, src included.
    EXPECT_EQ(e->state, 0);
    EXPECT_EQ(e->event, 0);
    EXPECT_EQ(e->src.right, 0);

    // Arguments after direction: layer 3, flagId 77, event 88, state 5; this form takes no parent,
    // so parent stays null.
    spawnEntityFull(9, 1, 2, 3, 4, 1, 3, 77, 88, 5);
    const Entity& f = entityList(3).back();
    EXPECT_EQ(f.flagId, 77);
    EXPECT_EQ(f.event, 88);
    EXPECT_EQ(f.state, 5);
    EXPECT_EQ(f.direction, 1);
    EXPECT_EQ(f.parent, nullptr);
    EXPECT_EQ(f.life, 3);
}

TEST_F(EntityListsTest, pointersStayValidWhileOthersAreAppended) {
    // This entity is the first record of layer 0, and its address must survive the 399 appends
    // that fill the list to its limit.
    Entity* first = spawnEntity(2, 1234, 5678, 0, 0, 0, nullptr, 0);
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 399; ++i)
        spawnEntity(2, i, i, 0, 0, 0, nullptr, 0);
    // The list must not move its records as it grows; otherwise `first` would no longer point at
    // the front entry.
    EXPECT_EQ(first, &entityList(0).front());
    EXPECT_EQ(first->x, 1234);
    EXPECT_EQ(first->y, 5678);
}

TEST_F(EntityListsTest, smokeBurstDrawsOffsetsHorizontalFirst) {
    // Reseeding replays the rand sequence that smokeBurst will consume, so the expected offsets
    // are drawn here first, x before y for each puff.
    std::srand(99);
    std::vector<std::pair<int, int>> offsets;
    for (int i = 0; i < 3; ++i) {
        int dx = randomRange(-4, 4);
        int dy = randomRange(-4, 4);
        offsets.push_back({dx, dy});
    }
    std::srand(99);
    smokeBurst(100000, 50000, 2048 + 511, 3);  // 2559 / 512 gives a range of 4 pixels
    ASSERT_EQ(entityList(3).size(), 3u);
    int i = 0;
    for (const Entity& e : entityList(3)) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e.kind, 4);
        // Each offset is in pixels and is scaled by 512 units to the pixel.
        EXPECT_EQ(e.x, 100000 + 512 * offsets[i].first);
        EXPECT_EQ(e.y, 50000 + 512 * offsets[i].second);
        EXPECT_EQ(e.xVel, 0);
        EXPECT_EQ(e.direction, 0);
        ++i;
    }
}

TEST_F(EntityListsTest, killedEntityIsDrawnOnceAndRemovedAtTheNextUpdate) {
    // Kind 86 gets 8-pixel boxes and is drawn from SurfaceNpcSym.
    setRow(table, 86, 0, 8);
    table.surface[86] = SurfaceNpcSym;
    reloadTable();
    // A one-colour sheet, so any of its red on the back buffer can only be this entity's picture.
    BITMAP* sheet = create_bitmap(32, 32);
    clear_to_color(sheet, makecol(200, 10, 10));
    setSurface(SurfaceNpcSym, sheet);
    setBackBuffer(create_bitmap(1280, 800));
    Player player;
    setCurrentPlayer(&player);

    // A pick-up (kind 86 has no routine to move or redraw it) under the
    // player dies in this tick's interaction.
    Entity* drop = spawnEntity(86, player.x, player.y, 0, 0, 0, nullptr, 0);
    ASSERT_NE(drop, nullptr);
    // Set by hand, because kind 86 has no routine that would set src.
    drop->src = Rect{0, 0, 32, 32};
    updateEntities();
    // Condition 0 marks it dead, yet it is still counted: removal waits for the next update.
    EXPECT_EQ(drop->condition, 0);
    EXPECT_EQ(countEntities(), 1);
    clear_to_color(backBuffer(), 0);
    drawEntities();
    // The 8-pixel view box puts the picture's top-left 4096 units up and left of the entity;
    // shifting right by 8 divides the units by 256 to give back-buffer pixels.
    const int sx = (player.x - 4096) >> 8, sy = (player.y - 4096) >> 8;
    EXPECT_EQ(getr(getpixel(backBuffer(), sx, sy)), 200);
    // The pixel just left of the picture stays black, so the picture was placed exactly at that
    // corner.
    EXPECT_EQ(getpixel(backBuffer(), sx - 1, sy), 0);

    // The second update removes the dead entity, so the draw after it leaves the buffer black.
    updateEntities();
    EXPECT_EQ(countEntities(), 0);
    clear_to_color(backBuffer(), 0);
    drawEntities();
    EXPECT_EQ(getpixel(backBuffer(), sx, sy), 0);
    // Clears the global surface and back-buffer pointers so later tests cannot draw onto these
    // bitmaps.
    setSurface(SurfaceNpcSym, nullptr);
    setBackBuffer(nullptr);
}

TEST_F(EntityListsTest, updateCollidesWithTilesBeforeTouchingThePlayer) {
    setRow(table, 10, Solid, 8);
    reloadTable();
    // A single tile with the attribute buildRoom uses for solid tiles, in column 5 of row 6.
    putCollisionTile(5, 6, 1, 0x41);
    Entity* lift = spawnEntity(10, 5 * 8192, 41960, 0, 0, 0, nullptr, 0);  // sunk into the floor
    Player player;
    player.x = 5 * 8192, player.y = 33768, player.yVel = 100;
    setCurrentPlayer(&player);
    updateEntities();
    // 40960 + 4096 (the 8-pixel bottom box) = 45056 = 6 * 8192 - 4096, the top edge of tile row 6.
    EXPECT_EQ(lift->y, 40960);
    EXPECT_EQ(lift->hitFlags, uint32_t(EntityHitFloor));
    // The player lands on the corrected top, which the sunk one did not reach.
    EXPECT_EQ(player.y, 40960 - 8192 + 512);
    // The player starts at 33768 and falls only 100 a tick, so 33280 means it was pushed up onto
    // the lift's corrected top.
    EXPECT_TRUE(player.hitFlags & HitGround);
}

TEST_F(EntityListsTest, removalReleasesACameraFollowingTheEntity) {
    Entity* followed = spawnEntity(2, 0, 0, 0, 0, 0, nullptr, 2);
    Entity* other = spawnEntity(2, 0, 0, 0, 0, 0, nullptr, 2);
    followObject(followed, 8);
    // Killing a different entity gives the update a removal to do that must leave the camera where
    // it is.
    other->condition = 0;
    updateEntities();
    EXPECT_TRUE(isCameraTarget(&followed->x, &followed->y));

    followed->condition = 0;
    updateEntities();
    // Both pointers null means the camera follows nothing.
    EXPECT_TRUE(isCameraTarget(nullptr, nullptr));

    Entity* again = spawnEntity(2, 0, 0, 0, 0, 0, nullptr, 3);
    followObject(again, 8);
    // clearEntities releases the camera too, not only the per-tick removal.
    clearEntities();
    EXPECT_TRUE(isCameraTarget(nullptr, nullptr));
}

TEST_F(EntityListsTest, snapshotCopyOverwritesInPlaceAndTrims) {
    EntityList saved;
    for (int i = 0; i < 3; ++i)
        spawnEntity(2, i, 0, 0, 0, 0, nullptr, 0);
    // Copying into the empty `saved` fills it with a copy of layer 0 in the same order.
    copyEntityList(entityList(0), saved);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved.back().x, 2);

    Entity* keep = &entityList(0).front();
    entityList(0).front().x = 50;
    saved.pop_back();
    // Copying the two-entry snapshot back overwrites the live records where they stand and drops
    // the third.
    copyEntityList(saved, entityList(0));
    ASSERT_EQ(entityList(0).size(), 2u);
    // The front record keeps its address, and its x of 50 is replaced by the saved 0.
    EXPECT_EQ(keep, &entityList(0).front());
    EXPECT_EQ(keep->x, 0);
    EXPECT_EQ(entityList(0).back().x, 1);
}

}  // namespace
