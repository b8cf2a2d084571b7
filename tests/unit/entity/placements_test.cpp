/*
 * Tests reading, writing and spawning placement files. Each test builds a file's bytes with
 * pxeFile and writes them to disk. readFixture reads them back through readPlacements. The test
 * then checks the PlacementSet, the byte round trip through writePlacements, or the entities that
 * spawnPlacements creates from the flag and kind tables. Cases that spawn call clearEntities
 * afterwards, so each case counts only its own entities.
 */
#include "entity/placements.h"

#include <gtest/gtest.h>

#include <vector>

#include "entity/entity_test_support.h"
#include "script/flags.h"

namespace {

// One placement as the file stores it: six signed 16-bit fields in this order, then a layer byte
// that only version 0x10 files carry.
struct Entry { int16_t x, y, flag, event, kind, bits; uint8_t layer; };

// The count is written as given, even when it disagrees with entries, so broken files can be
// built. Version 0x10 with one entry gives 4 + 2 + 12 + 1 = 19 bytes; version 0x00 gives 4 + 2 + 2
// + 12 = 20.
std::vector<uint8_t> pxeFile(uint8_t version, int16_t count, const std::vector<Entry>& entries) {
    std::vector<uint8_t> out = {'P', 'X', 'E', version};
    putLE16(out, uint16_t(count));
    // Only version 0x00 has these two bytes after the count; version 0x10 goes straight to the
    // entries.
    if (version == 0x00)
        putLE16(out, 0xBEEF);  // ignored
    for (const Entry& e : entries) {
        for (int16_t v : {e.x, e.y, e.flag, e.event, e.kind, e.bits})
            putLE16(out, uint16_t(v));
        // Any other version, such as 0x20 in the unknown-version case, gets neither the extra
        // bytes nor a layer byte.
        if (version == 0x10)
            out.push_back(e.layer);
    }
    return out;
}

PlacementSet readFixture(const std::vector<uint8_t>& bytes) {
    writeBytes("fixture.pxe", bytes);
    PlacementSet set;
    readPlacements(set, "fixture.pxe");
    return set;
}

class PlacementsTest : public EntityTest {};

TEST_F(PlacementsTest, versionZeroEntriesReadLayerOne) {
    // The second entry uses negative values and -32768, so the fields must be read as signed
    // 16-bit numbers. Version 0x00 has no layer byte, so each entry gets layer 1.
    PlacementSet set = readFixture(pxeFile(0x00, 2, {{3, 4, 5, 6, 7, 8, 0}, {-1, 2, -3, 4, 5, -32768, 0}}));
    ASSERT_EQ(set.count, 2);
    ASSERT_EQ(set.entries.size(), 2u);
    // header keeps the file's leading bytes, so index 3 is the version byte.
    EXPECT_EQ(set.header[3], 0x00);
    const Placement& a = set.entries[0];
    EXPECT_EQ(a.tileX, 3);
    EXPECT_EQ(a.tileY, 4);
    EXPECT_EQ(a.flagId, 5);
    EXPECT_EQ(a.event, 6);
    EXPECT_EQ(a.kind, 7);
    EXPECT_EQ(a.bits, 8);
    EXPECT_EQ(a.layer, 1);
    // index is the entry's position in the file, counted from 0.
    EXPECT_EQ(a.index, 0);
    const Placement& b = set.entries[1];
    EXPECT_EQ(b.tileX, -1);
    EXPECT_EQ(b.flagId, -3);
    EXPECT_EQ(b.bits, -32768);
    EXPECT_EQ(b.layer, 1);
    EXPECT_EQ(b.index, 1);
}

TEST_F(PlacementsTest, layerVersionKeepsEachLayerByte) {
    // Layer bytes 0, 3 and 255 must come through unchanged, so 255 is neither read as signed nor
    // clamped.
    PlacementSet set = readFixture(pxeFile(0x10, 3, {{1, 1, 0, 0, 1, 0, 0}, {2, 2, 0, 0, 1, 0, 3}, {3, 3, 0, 0, 1, 0, 255}}));
    ASSERT_EQ(set.entries.size(), 3u);
    EXPECT_EQ(set.entries[0].layer, 0);
    EXPECT_EQ(set.entries[1].layer, 3);
    EXPECT_EQ(set.entries[2].layer, 255);
    EXPECT_EQ(set.entries[2].index, 2);
    EXPECT_EQ(set.entries[2].tileY, 3);
}

TEST_F(PlacementsTest, badCountsAndVersionsNeverReadPastTheFile) {
    // The count says 5, but only two whole entries follow, plus three bytes of a third. The reader
    // must stop after the second entry.
    std::vector<uint8_t> truncated = pxeFile(0x10, 5, {{1, 0, 0, 0, 1, 0, 0}, {2, 0, 0, 0, 1, 0, 0}});
    truncated.insert(truncated.end(), {9, 0, 9});  // part of a third entry
    struct Case { const char* name; std::vector<uint8_t> bytes; size_t entries; } cases[] = {
        {"count beyond the end", truncated, 2},
        {"old count beyond the end", pxeFile(0x00, 3, {{1, 0, 0, 0, 1, 0, 0}}), 1},
        {"negative count", pxeFile(0x10, -2, {{1, 0, 0, 0, 1, 0, 0}}), 0},
        {"unknown version", pxeFile(0x20, 1, {{1, 0, 0, 0, 1, 0, 0}}), 0},
        {"header only", {'P', 'X', 'E', 0x10}, 0},
        {"old header without the ignored bytes", {'P', 'X', 'E', 0x00, 1, 0}, 0},
        {"empty file", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacementSet set = readFixture(c.bytes);
        EXPECT_EQ(set.entries.size(), c.entries);
        // count is set to the number of entries actually read, so neither a negative count nor one
        // past the end survives into the set.
        EXPECT_EQ(set.count, int16_t(c.entries));
        // One entity per entry read, so an overstated count cannot spawn extra entities.
        spawnPlacements(set);
        EXPECT_EQ(countEntities(), int32_t(c.entries));
        clearEntities();
    }
}

TEST_F(PlacementsTest, missingFileIsFatal) {
    // A missing file ends the process, so the read runs in a child; exit code 2 and the message in
    // debug.txt are what the test expects.
    ChildResult child = runInChild([] {
        PlacementSet set;
        readPlacements(set, "data/Stage/Nowhere.pxe");
    });
    EXPECT_EQ(child.exitCode, 2);
    EXPECT_EQ(readFile("debug.txt"), "PxeFile couldn't find data/Stage/Nowhere.pxe");
}

TEST_F(PlacementsTest, writerRoundTripsByteForByte) {
    std::vector<uint8_t> bytes = pxeFile(0x10, 3, {{5, 6, 7, 8, 9, 0x1800, 1},
                                                    {-4, 300, -1, 200, 360, -1, 0},
                                                    {0, 0, 0, 0, 0, 0, 3}});
    PlacementSet set = readFixture(bytes);
    // stage.pxe already exists, so the write must replace its three bytes entirely.
    writeBytes("stage.pxe", {'o', 'l', 'd'});
    ASSERT_TRUE(writePlacements(set, "stage.pxe"));
    EXPECT_EQ(readBytes("stage.pxe"), bytes);
    // The write goes through stage.pxe.tmp, which must be gone after success.
    EXPECT_FALSE(fileExists("stage.pxe.tmp"));
    // A version-0 file is written in the layer form with its layers of 1.
    PlacementSet old = readFixture(pxeFile(0x00, 1, {{5, 6, 7, 8, 9, 10, 0}}));
    ASSERT_TRUE(writePlacements(old, "old.pxe"));
    EXPECT_EQ(readBytes("old.pxe"), pxeFile(0x10, 1, {{5, 6, 7, 8, 9, 10, 1}}));
}

TEST_F(PlacementsTest, failedWriteReportsItAndLeavesNoTemporary) {
    PlacementSet set = readFixture(pxeFile(0x10, 1, {{1, 1, 0, 0, 1, 0, 0}}));
    // A missing folder makes the write fail.
    EXPECT_FALSE(writePlacements(set, "no/such/folder/stage.pxe"));
    // The rename onto a folder fails after the temporary was complete.
    mkdir("taken.pxe", 0755);
    // taken.pxe is a directory, so the final rename fails; the temporary must still be removed.
    EXPECT_FALSE(writePlacements(set, "taken.pxe"));
    EXPECT_FALSE(fileExists("taken.pxe.tmp"));
}

TEST_F(PlacementsTest, creationBitsDecideWithTheFlag) {
    // 0x0800 creates only when the flag is set, 0x4000 only when it is clear; with both bits
    // present the cases expect the 0x0800 behaviour.
    struct Case { const char* name; int16_t bits; bool flagSet; bool created; } cases[] = {
        {"no bits", 0, false, true},
        {"create if set, set", 0x0800, true, true},
        {"create if set, clear", 0x0800, false, false},
        {"no create if set, set", 0x4000, true, false},
        {"no create if set, clear", 0x4000, false, true},
        {"both, set", 0x4800, true, true},
        {"both, clear", 0x4800, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearAllFlags();
        if (c.flagSet)
            setFlag(123);
        // 123 is the entry's flag field, the same flag the case sets or clears above.
        PlacementSet set = readFixture(pxeFile(0x10, 1, {{2, 3, 123, 9, 1, c.bits, 0}}));
        spawnPlacements(set);
        EXPECT_EQ(entityList(0).size(), c.created ? 1u : 0u);
        clearEntities();
    }
    clearAllFlags();
}

TEST_F(PlacementsTest, spawnedEntityMergesBitsAndFacesByTheDirectionFlag) {
    setRow(table, 30, Solid | DirectionFlag, 8);
    setRow(table, 31, Interactable, 8);
    table.life[30] = 7;
    reloadTable();
    // Placement bits are ORed into the row's bits: 0x0020 shows up as Shootable and 0x1000 as
    // DirectionFlag. Kind 361 has no table row.
    PlacementSet set = readFixture(pxeFile(0x10, 4, {{2, 3, 5, 6, 30, 0x0020, 2},
                                                     {-1, 4, 0, 7, 31, 0, 0},
                                                     {4, 4, 0, 8, 31, 0x1000, 0},
                                                     {5, 5, 0, 9, 361, 0, 0}}));
    spawnPlacements(set);
    ASSERT_EQ(entityList(0).size(), 3u);  // kind 361 has no row and is refused
    auto it = entityList(0).begin();
    const Entity& a = *it++;
    // Tile coordinates become world units at 8192 per tile, so tile 2 is 16384 and tile -1 is
    // -8192.
    EXPECT_EQ(a.x, 2 * 8192);
    EXPECT_EQ(a.y, 3 * 8192);
    EXPECT_EQ(a.flagId, 5);
    EXPECT_EQ(a.event, 6);
    EXPECT_EQ(a.kind, 30);
    EXPECT_EQ(a.bits, uint32_t(Solid | DirectionFlag | Shootable));
    EXPECT_EQ(a.direction, 1);  // the table's direction flag alone
    EXPECT_EQ(a.life, 7);
    EXPECT_EQ(a.hitBack, 4096);
    EXPECT_EQ(a.condition, 0x80);
    const Entity& b = *it++;
    EXPECT_EQ(b.x, -8192);
    EXPECT_EQ(b.direction, 0);
    const Entity& c = *it++;
    EXPECT_EQ(c.direction, 1);
    EXPECT_EQ(c.bits, uint32_t(Interactable | DirectionFlag));
}

TEST_F(PlacementsTest, placementsIgnoreTheListLimit) {
    // With the table reloaded as reloadTable(1), all three placements still join list 0, while the
    // plain spawnEntity afterwards is refused with nullptr.
    reloadTable(1);
    PlacementSet set = readFixture(pxeFile(0x10, 3, {{1, 1, 0, 0, 2, 0, 0}, {2, 1, 0, 0, 2, 0, 0}, {3, 1, 0, 0, 2, 0, 0}}));
    spawnPlacements(set);
    EXPECT_EQ(entityList(0).size(), 3u);
    EXPECT_EQ(spawnEntity(2, 0, 0, 0, 0, 0, nullptr, 0), nullptr);
}

TEST_F(PlacementsTest, stageLoadKeepsTheSetAndSpawnsIt) {
    writeBytes("loft.pxe", pxeFile(0x10, 2, {{1, 2, 0, 50, 18, 0, 0}, {3, 4, 0, 51, 34, 0, 1}}));
    // Keeps the read set, which currentPlacements returns, and spawns its entries in file order,
    // so the last entity has the second entry's kind 34.
    loadStagePlacements("loft.pxe");
    EXPECT_EQ(currentPlacements().count, 2);
    EXPECT_EQ(currentPlacements().entries[1].event, 51);
    ASSERT_EQ(entityList(0).size(), 2u);
    EXPECT_EQ(entityList(0).back().kind, 34);
}

}  // namespace
