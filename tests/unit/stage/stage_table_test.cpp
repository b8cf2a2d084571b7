/*
 * Tests reading and saving the stage table in data/dsmap.bin: a count followed by 116-byte entries
 * read field by field. Files shorter than their count are padded with zero entries, and a huge
 * count is capped. saveMap rewrites only the current entry's bytes. Paths that end the process run
 * in a forked child through runInChild, and the tests check exit code 2 and the message left in
 * debug.txt.
 */
#include "stage/stage_table.h"

#include <cstring>

#include "stage/stage_files.h"
#include "runtime/log.h"
#include "stage/stage_load.h"
#include "stage/stage_map.h"
#include "stage_fixture.h"

namespace {

class StageTableTest : public StageTest {};

std::string text(const char* field) {
    // Name fields are 16 bytes; fieldText reads one as text.
    return fieldText(field, 16);
}

TEST_F(StageTableTest, entriesAreReadFieldByField) {
    StageEntry entry = makeEntry("Cave", "Tide", 2);
    entry.bossNo = -3;
    writeTable({makeEntry("Town", "Loft"), entry});
    loadStageTable();
    ASSERT_EQ(stageCount(), 2);
    const StageEntry& read = stageEntry(1);
    EXPECT_EQ(text(read.tileset), "Cave");
    EXPECT_EQ(text(read.filename), "Tide");
    EXPECT_EQ(read.scrollType, 2);
    EXPECT_EQ(text(read.bgName), "bkTide");
    EXPECT_EQ(text(read.npc1), "One");
    EXPECT_EQ(text(read.npc2), "Two");
    EXPECT_EQ(read.bossNo, -3);
    // The map name field is 34 bytes rather than 16.
    EXPECT_EQ(fieldText(read.mapName, 34), "Map Tide");
}

TEST_F(StageTableTest, missingTableIsFatal) {
    // The temporary folder holds no data/dsmap.bin, so loading ends the process with exit code 2.
    ChildResult child = runInChild([] { loadStageTable(); });
    EXPECT_EQ(child.exitCode, 2);
    EXPECT_EQ(readFile("debug.txt"), "Couldn't load mapdata!");
}

TEST_F(StageTableTest, entriesTheFileLacksAreZeroBytes) {
    std::vector<uint8_t> bytes;
    putLE32(bytes, 3);
    StageEntry entry = makeEntry("Town", "Loft");
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&entry);
    // The count claims three entries, but only entry 0 is whole. Entry 1 gets 20 bytes: its
    // 16-byte tileset plus the first 4 bytes of its filename. Entry 2 gets nothing.
    bytes.insert(bytes.end(), raw, raw + 116);
    bytes.insert(bytes.end(), raw, raw + 20);  // entry 1 breaks off in its filename
    writeBytes("data/dsmap.bin", bytes);
    loadStageTable();
    ASSERT_EQ(stageCount(), 3);
    EXPECT_EQ(text(stageEntry(1).tileset), "Town");
    EXPECT_EQ(text(stageEntry(1).filename), "Loft");  // "Loft" is within its first 4 bytes
    StageEntry zero;
    std::memset(&zero, 0, sizeof zero);
    std::memcpy(zero.filename, "Loft", 4);
    std::memcpy(zero.tileset, entry.tileset, 16);
    // Entry 1 must match its 20 read bytes followed by zeros. Entry 2 must be all zero.
    EXPECT_EQ(std::memcmp(&stageEntry(1), &zero, sizeof zero), 0);
    std::memset(&zero, 0, sizeof zero);
    EXPECT_EQ(std::memcmp(&stageEntry(2), &zero, sizeof zero), 0);
}

TEST_F(StageTableTest, countFarBeyondTheFileIsCutToALimit) {
    std::vector<uint8_t> bytes;
    // With a count of 0xFFFFFFFF and one entry of data, the table holds that one entry plus
    // StageTableZeroFillLimit zero entries.
    putLE32(bytes, 0xFFFFFFFFu);
    bytes.resize(4 + 116, 0);
    writeBytes("data/dsmap.bin", bytes);
    loadStageTable();
    EXPECT_EQ(stageCount(), int32_t(1 + StageTableZeroFillLimit));
}

TEST_F(StageTableTest, countZeroLoadsAndEveryStageIsOutOfBounds) {
    writeTable({});
    loadStageTable();
    EXPECT_EQ(stageCount(), 0);
    // A table with count 0 loads, but then any stage number is out of range and fatal.
    ChildResult child = runInChild([] { loadStage(0); });
    EXPECT_EQ(child.exitCode, 2);
    EXPECT_EQ(readFile("debug.txt"), "Map number out of bounds");
}

TEST_F(StageTableTest, mapSaveRewritesOnlyTheCurrentEntry) {
    std::vector<StageEntry> entries;
    for (int n = 0; n < 6; ++n)
        entries.push_back(makeEntry("Town", "Map" + std::to_string(n)));
    writeTable(entries);
    writeSimpleStage("Town", "Map3", 4, 3, 1);
    loadStageTable();
    std::vector<uint8_t> before = readBytes("data/dsmap.bin");
    loadStage(3);
    std::strcpy(stageEntry(3).mapName, "Renamed cave");
    std::strcpy(stageEntry(2).mapName, "Not saved");
    saveMap();
    std::vector<uint8_t> after = readBytes("data/dsmap.bin");
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        // Entry 3 starts at 4 + 3 * 116 = 352 and ends at 467. Every byte outside that range must
        // stay put, including entry 2, whose in-memory change isn't saved.
        if (i < 352 || i > 467) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    // mapName sits 82 bytes into the entry.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&after[352 + 82])), "Renamed cave");
}

TEST_F(StageTableTest, fifteenCharacterNamesSurviveSaveAndReload) {
    const std::string name = "FifteenLetters1";
    // Fifteen characters plus a NUL fill the 16-byte field exactly.
    ASSERT_EQ(name.size(), 15u);
    writeTable({makeEntry(name, name)});
    writeSimpleStage(name, name, 2, 2, 1);
    loadStageTable();
    loadStage(0);
    saveMap();
    loadStageTable();
    EXPECT_EQ(text(stageEntry(0).tileset), name);
    EXPECT_EQ(text(stageEntry(0).filename), name);
    loadStage(0);
    EXPECT_EQ(tileAt(1, 1, 0), 1);
}

TEST_F(StageTableTest, nameFieldWithoutANulEndsAtItsSixteenthByte) {
    StageEntry entry = makeEntry("Town", "Loft");
    // Sixteen letters leave no NUL, so the name stops at the field's end and doesn't run into the
    // next field. The path in the message shows exactly those 16 letters.
    std::memcpy(entry.tileset, "SixteenLetters16", 16);
    writeTable({entry});
    loadStageTable();
    ChildResult child = runInChild([] { loadStage(0); });
    EXPECT_EQ(child.exitCode, 2);
    EXPECT_EQ(readFile("debug.txt"), "data/Stage/SixteenLetters16.pxa <- Couldn't find(pxa)");
}

TEST_F(StageTableTest, entryTheFileNeverHeldIsNotWrittenPastItsEnd) {
    std::vector<uint8_t> bytes;
    putLE32(bytes, 2);
    StageEntry entry = makeEntry("Town", "Loft");
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&entry);
    bytes.insert(bytes.end(), raw, raw + 116);
    writeBytes("data/dsmap.bin", bytes);
    // Entry 1 is all zero: its files are "data/Stage/.pxa" and ".pxm".
    writeSimpleStage("", "", 2, 2, 1);
    loadStageTable();
    loadStage(1);
    saveMap();
    // The file holds only one entry, so saving entry 1 leaves every byte unchanged and logs why.
    EXPECT_EQ(readBytes("data/dsmap.bin"), bytes);
    EXPECT_STREQ(lastMessage(), "Couldn't save stage entry 1: data/dsmap.bin holds fewer entries");
}

}  // namespace
