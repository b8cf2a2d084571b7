/*
 * Checks the entity table file and how one row is applied. The loader reads data/npc.tbl as whole
 * columns of 361 rows, the writer reproduces the same bytes, and a missing or short file stops the
 * program with a message naming it. applyEntityTable copies a row into an entity, turning pixel
 * boxes into units and leaving every field the row does not hold untouched.
 */
#include <gtest/gtest.h>

#include <vector>

#include "entity/entity_test_support.h"

namespace {

class EntityTableTest : public EntityTest {};

// A file laid out column after column; every entry holds a value derived from
// its kind and column, so a misplaced byte shows.
std::vector<uint8_t> patternedTableFile() {
    std::vector<uint8_t> out;
    // Each row takes 2 + 2 + 4 * 1 + 4 + 4 + 4 + 4 = 24 bytes, so 361 rows give the 8664 bytes
    // asserted in the first test.
    for (int k = 0; k < 361; ++k) putLE16(out, 0x1000 + k);        // bits
    for (int k = 0; k < 361; ++k) putLE16(out, 0x2000 + k);        // life
    for (int c = 0; c < 4; ++c)                                      // surface, sounds, size
        for (int k = 0; k < 361; ++k) out.push_back(uint8_t(k + c));
    for (int k = 0; k < 361; ++k) putLE32(out, 0x30000 + k);       // exp
    // Stored as uint32_t(-k), so the damage column must read back as the signed value -k.
    for (int k = 0; k < 361; ++k) putLE32(out, uint32_t(-k));      // damage
    // Boxes are 4 bytes per row, row after row, so byte 4k + i holds row k's entry i.
    for (int k = 0; k < 361 * 4; ++k) out.push_back(uint8_t(k));   // hit boxes
    // Inverting the bytes keeps the view boxes from matching the hit boxes, so a swap between the
    // two would show.
    for (int k = 0; k < 361 * 4; ++k) out.push_back(uint8_t(~k));  // view boxes
    return out;
}

TEST_F(EntityTableTest, fullFileFillsEveryColumnWithKind360Last) {
    std::vector<uint8_t> bytes = patternedTableFile();
    ASSERT_EQ(bytes.size(), 8664u);
    writeBytes("data/npc.tbl", bytes);
    // The limit passed here is the one layerCapacity reports afterwards.
    loadEntityTable(123);
    const EntityTable& t = entityTable();
    // Checks both ends and the middle, so an off-by-one in any column shows.
    for (int k : {0, 1, 180, 360}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(t.bits[k], 0x1000 + k);
        EXPECT_EQ(t.life[k], 0x2000 + k);
        // Surface, death sound, hit sound and size are the four byte columns, written with offsets
        // c = 0 to 3.
        EXPECT_EQ(t.surface[k], uint8_t(k));
        EXPECT_EQ(t.deathSound[k], uint8_t(k + 1));
        EXPECT_EQ(t.hitSound[k], uint8_t(k + 2));
        EXPECT_EQ(t.size[k], uint8_t(k + 3));
        EXPECT_EQ(t.exp[k], 0x30000 + k);
        EXPECT_EQ(t.damage[k], -k);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(t.hitBox[k][i], uint8_t(4 * k + i));
            EXPECT_EQ(t.viewBox[k][i], uint8_t(~(4 * k + i)));
        }
    }
    EXPECT_EQ(layerCapacity(), 123);
    // The writer lays the columns out the same way.
    std::FILE* file = std::fopen("copy.tbl", "wb");
    // The writer must write the loaded table back out byte for byte the same as the file that was
    // read.
    ASSERT_TRUE(writeEntityTable(file, t));
    std::fclose(file);
    EXPECT_EQ(readBytes("copy.tbl"), bytes);
}

TEST_F(EntityTableTest, applyingARowConvertsBoxesAndRevivesTheEntity) {
    table.bits[7] = Solid | Shootable;
    table.life[7] = 1000;
    table.surface[7] = 21;
    table.deathSound[7] = 3;
    table.hitSound[7] = 4;
    table.size[7] = 3;
    table.exp[7] = 6;
    table.damage[7] = 9;
    // Box bytes are pixels in the order front, top, back, bottom; 255 gives 130560 only if the
    // byte is read unsigned.
    const uint8_t hit[4] = {255, 0, 8, 1};
    const uint8_t view[4] = {16, 24, 99, 99};
    for (int i = 0; i < 4; ++i) {
        table.hitBox[7][i] = hit[i];
        table.viewBox[7][i] = view[i];
    }
    reloadTable();

    Entity e;
    e.x = 11, e.y = 12, e.kind = 5, e.direction = 2, e.event = 40, e.flagId = 41, e.state = 3;
    e.animFrame = 2, e.hitFlags = 0x100, e.src = Rect{1, 2, 3, 4};
    e.bits = DirectionFlag | CreateIfFlag;  // merged in from a placement earlier
    e.condition = 0;                         // marked dead
    applyEntityTable(e, 7);

    // The row's bits replace the entity's bits entirely, so the placement flags merged in earlier
    // are gone.
    EXPECT_EQ(e.bits, uint32_t(Solid | Shootable));
    EXPECT_EQ(e.life, 1000);
    EXPECT_EQ(e.surface, 21u);
    EXPECT_EQ(e.deathSound, 3);
    EXPECT_EQ(e.hitSound, 4);
    EXPECT_EQ(e.size, 3);
    EXPECT_EQ(e.exp, 6);
    EXPECT_EQ(e.damage, 9);
    // Each box edge is pixels * 512: 255 * 512 = 130560, 8 * 512 = 4096, 1 * 512 = 512.
    EXPECT_EQ(e.hitFront, 130560);
    EXPECT_EQ(e.hitTop, 0);
    EXPECT_EQ(e.hitBack, 4096);
    EXPECT_EQ(e.hitBottom, 512);
    EXPECT_EQ(e.viewFront, 8192);
    EXPECT_EQ(e.viewTop, 12288);
    // Applying a row revives the entity, even though it had been marked dead.
    EXPECT_EQ(e.condition, 0x80);
    // Nothing else changes, the kind included.
    EXPECT_EQ(e.x, 11);
    EXPECT_EQ(e.y, 12);
    EXPECT_EQ(e.kind, 5);
    EXPECT_EQ(e.direction, 2);
    EXPECT_EQ(e.event, 40);
    EXPECT_EQ(e.flagId, 41);
    EXPECT_EQ(e.state, 3);
    EXPECT_EQ(e.animFrame, 2);
    EXPECT_EQ(e.hitFlags, 0x100u);
    EXPECT_EQ(e.src.right, 3);
}

TEST_F(EntityTableTest, missingOrShortTableIsFatalAndNamesTheFile) {
    struct Case { const char* name; long size; } cases[] = {
        {"missing", -1}, {"one byte short", 8663}, {"empty", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove("data/npc.tbl");
        std::remove("debug.txt");
        if (c.size >= 0)
            writeBytes("data/npc.tbl", std::vector<uint8_t>(size_t(c.size), 1));
        // Runs in a child process, because a failed load ends the program.
        ChildResult child = runInChild([] { loadEntityTable(400); });
        EXPECT_EQ(child.exitCode, 2);
        // The message must appear both on the child's output and in debug.txt.
        EXPECT_NE(child.output.find("Fatal error: Can't load entity table data/npc.tbl"),
                  std::string::npos) << child.output;
        EXPECT_EQ(readFile("debug.txt"), "Can't load entity table data/npc.tbl");
    }
}

TEST_F(EntityTableTest, kindOutsideTheTableLeavesTheEntityAlone) {
    Entity e;
    e.life = 5;
    // -1 and 361 fall just outside rows 0 to 360; the entity must be neither filled in nor
    // revived.
    for (int kind : {-1, 361}) {
        applyEntityTable(e, kind);
        EXPECT_EQ(e.life, 5);
        EXPECT_EQ(e.condition, 0);
    }
}

}  // namespace
