// Fixtures for the entity tests: a table file, a small map, a clean set of
// lists, the game mode and the calls heard.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "entity/entity.h"
#include "entity/entity_table.h"
#include "gfx/draw.h"
#include "input_audio/sound.h"
#include "script/script_run.h"
#include "player/player.h"
#include "runtime/timing.h"
#include "stage/stage_map.h"
#include "test_support.h"

// Writes the table to data/npc.tbl of the working directory.
inline void writeTableFile(const EntityTable& table) {
    mkdir("data", 0755);
    std::FILE* file = std::fopen("data/npc.tbl", "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(writeEntityTable(file, table));
    std::fclose(file);
}

// Sets row `kind`'s bits and a square hit box and view box, in world pixels.
inline void setRow(EntityTable& table, int kind, uint16_t bits, uint8_t box) {
    table.bits[kind] = bits;
    for (int i = 0; i < 4; ++i) {
        table.hitBox[kind][i] = box;
        table.viewBox[kind][i] = box;
    }
}

// A temporary folder with a loaded table (limit 400 per list), empty lists,
// an empty 20 x 20 map, the camera at rest and the player in control.
// The rows and columns of the routines' test room (EntityTest::buildRoom).
const int RoomFloor = 12;
const int RoomLeftWall = 2;
const int RoomRightWall = 17;

class EntityTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        table = EntityTable{};
        clearEntities();
        createEmptyMap(20, 20);
        resetCamera();
        setGameMode(PlayerControl);
        setCurrentPlayer(nullptr);
        takePlayedSounds();
        takeStartedEvents();
        reloadTable();
    }
    void TearDown() override {
        clearEntities();
        setCurrentPlayer(nullptr);
        setGameMode(PlayerControl);
        TempDirTest::TearDown();
    }

    // Writes `table` and loads it with the given per-list limit.
    void reloadTable(int32_t limit = 400) {
        writeTableFile(table);
        loadEntityTable(limit);
    }

    // Puts tile number `tile` with attribute a at (x, y) of the collision layer.
    void putCollisionTile(int x, int y, int tile, int attribute) {
        setAttribute(tile, attribute);
        setTile(tile, x, y, 2);
    }

    // The routines' test room in the 20 x 20 map: a solid floor on row
    // RoomFloor and solid walls on columns RoomLeftWall and, unless
    // withRightWall is false, RoomRightWall.
    void buildRoom(bool withRightWall = true) {
        for (int x = 0; x < 20; ++x)
            putCollisionTile(x, RoomFloor, 1, 0x41);
        for (int y = 0; y < 20; ++y) {
            putCollisionTile(RoomLeftWall, y, 1, 0x41);
            if (withRightWall)
                putCollisionTile(RoomRightWall, y, 1, 0x41);
        }
    }

    EntityTable table;
};
