/*
 * Tests loading stages from the table: .pxm maps in their different versions, attribute files,
 * images, camera limits and scroll mode chosen by the entry, and placement paths. Each test writes
 * files with the fixture's builders, then reads them through loadStageTable and loadStage. Fatal
 * cases run in a child process; they must exit with code 2 and leave exactly their bare text in
 * debug.txt. Saves made from the editor must only report through lastMessage and leave existing
 * files unchanged. layerOf reads a loaded layer back through tileAt in the same order as a file's
 * layer bytes.
 */
#include "stage/stage_load.h"

#include <allegro.h>
#include <loadpng.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gfx/background.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "runtime/log.h"
#include "stage/stage_map.h"
#include "stage_fixture.h"

namespace {

class StageLoadTest : public StageTest {};

std::vector<uint8_t> layerOf(int k) {
    std::vector<uint8_t> tiles;
    // Rows are read top to bottom with x running fastest, matching the file layout. Casting to
    // uint8_t keeps only a tile's low byte.
    for (int y = 0; y < mapHeight(); ++y)
        for (int x = 0; x < mapWidth(); ++x)
            tiles.push_back(uint8_t(tileAt(x, y, k)));
    return tiles;
}

// Loads stage 0 of a one-entry table named Test / Test.
void loadTestStage() {
    // The table must be read before loadStage can look up stage 0.
    loadStageTable();
    loadStage(0);
}

void writeTestTable() {
    // Scroll type 1 is given so that the entry is not all zeros.
    writeTable({makeEntry("Test", "Test", 1)});
}

TEST_F(StageLoadTest, oneLayerMapIsSplitByAttributeAndRewritten) {
    writeTestTable();
    // The attributes chosen give a worked split: tile 1 (attribute 0) and tile 2 (31) go to layer
    // 1, tile 4 (33) goes to layer 2, and tile 3 (32) lands in no layer.
    writeAttributes("Test", {{1, 0}, {2, 31}, {3, 32}, {4, 33}});
    writeMap("Test", 4, 1, {{1, 2, 3, 4}}, 0x10);
    writePlacements("Test");
    loadTestStage();
    EXPECT_EQ(layerOf(0), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(layerOf(1), (std::vector<uint8_t>{1, 2, 0, 0}));
    EXPECT_EQ(layerOf(2), (std::vector<uint8_t>{0, 0, 0, 4}));
    EXPECT_EQ(layerOf(3), (std::vector<uint8_t>{0, 0, 0, 0}));
    // The file is rewritten as version ' ' (0x20) with width 4 and height 1 as 16-bit values,
    // followed by four 4-byte layers.
    std::vector<uint8_t> expected = {'P', 'X', 'M', ' ', 4, 0, 1, 0};
    expected.insert(expected.end(), {0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0});
    EXPECT_EQ(readBytes("data/Stage/Test.pxm"), expected);
    // Loading the rewritten file gives the same split, so the rewrite is stable.
    loadStage(0);
    EXPECT_EQ(layerOf(1), (std::vector<uint8_t>{1, 2, 0, 0}));
    EXPECT_EQ(layerOf(2), (std::vector<uint8_t>{0, 0, 0, 4}));
}

TEST_F(StageLoadTest, mapWithForeignMagicLoadsAsFourLayers) {
    writeTestTable();
    writeAttributes("Test", {});
    // Magic QQQ, version 0x11, and size 2 x 1; the eight bytes are read as four two-tile layers.
    std::vector<uint8_t> bytes = {'Q', 'Q', 'Q', 0x11, 2, 0, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    writeBytes("data/Stage/Test.pxm", bytes);
    writePlacements("Test");
    loadTestStage();
    EXPECT_EQ(layerOf(0), (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(layerOf(3), (std::vector<uint8_t>{7, 8}));
    EXPECT_EQ(readBytes("data/Stage/Test.pxm"), bytes);  // not rewritten
}

TEST_F(StageLoadTest, savedMapLoadsBackIdentical) {
    writeTestTable();
    writeSimpleStage("Test", "Test", 5, 4, 9);
    loadTestStage();
    for (int k = 0; k < 4; ++k)
        setTile(10 * k + 1, k, k, k);
    // Tile 0x1FF reads back as 0xFF. Since layerOf keeps only the low byte, 0xFF is what the round
    // trip compares.
    setTile(0x1FF, 4, 3, 3);
    std::vector<uint8_t> layers[4];
    for (int k = 0; k < 4; ++k)
        layers[k] = layerOf(k);
    EXPECT_EQ(layers[3].back(), 0xFF);
    saveMap();
    loadStage(0);
    ASSERT_EQ(mapWidth(), 5);
    ASSERT_EQ(mapHeight(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(layerOf(k), layers[k]) << "layer " << k;
}

TEST_F(StageLoadTest, fatalMessagesEndTheLogWithTheirBareText) {
    struct Case {
        void (*prepare)();
        const char* message;
    };
    const Case cases[] = {
        {[] {}, "data/Stage/Test.pxa <- Couldn't find(pxa)"},
        {[] { writeAttributes("Test", {}); }, "data/Stage/Test.pxm <- Couldn't find(pxm)"},
        {[] {
             writeAttributes("Test", {});
             writePlacements("Test");
             // Width and height of 0xFFFF each would need far more layer bytes than the two that
             // are present.
             std::vector<uint8_t> bytes = {'P', 'X', 'M', ' ', 0xFF, 0xFF, 0xFF, 0xFF, 1, 2};
             writeBytes("data/Stage/Test.pxm", bytes);
         },
         "data/Stage/Test.pxm <- Map size does not fit the file(pxm)"},
    };
    for (const Case& c : cases) {
        // Map, attribute and log files are wiped so each case fails at its own step. The first
        // case has no files, which shows the .pxa is looked for before the .pxm.
        std::system("rm -rf data/Stage/* debug.txt");
        writeTestTable();
        c.prepare();
        ChildResult child = runInChild([] { loadTestStage(); });
        EXPECT_EQ(child.exitCode, 2) << c.message;
        EXPECT_EQ(readFile("debug.txt"), c.message);
    }
}

TEST_F(StageLoadTest, outOfBoundsStageReleasesNothing) {
    writeTable({makeEntry("Test", "Test"), makeEntry("Test", "Test")});
    writeSimpleStage("Test", "Test", 3, 2, 7);
    loadStageTable();
    loadStage(1);  // the last stage loads
    ChildResult child = runInChild([] {
        // The atexit handler still runs after the fatal exit. Its line shows that stage 1 is still
        // current and its tile 7 is still in place.
        std::atexit([] { std::printf("after: stage %d tile %d\n", currentStage(), tileAt(2, 1, 2)); });
        // A table of two entries has indices 0 and 1, so index 2 is out of bounds.
        loadStage(2);
    });
    EXPECT_EQ(child.exitCode, 2);
    EXPECT_EQ(readFile("debug.txt"), "Map number out of bounds");
    EXPECT_NE(child.output.find("after: stage 1 tile 7"), std::string::npos) << child.output;
}

const char* const UnsafeNames[] = {"../x", "a/b", "a\\b", ".."};

// A tileset or map name that could reach outside data/ ends the load before
// anything is released; dots inside a name are harmless.
TEST_F(StageLoadTest, unsafeTilesetOrMapNamesEndTheLoad) {
    for (int field = 0; field < 2; ++field) {
        for (const char* name : UnsafeNames) {
            SCOPED_TRACE(std::to_string(field) + " " + name);
            StageEntry entry = makeEntry("Test", "Test");
            // Field 0 is the tileset name and field 1 the map file name. The first 16 bytes are
            // cleared before the bad name is copied in.
            char* fields[] = {entry.tileset, entry.filename};
            std::memset(fields[field], 0, 16);
            std::strcpy(fields[field], name);
            writeTable({entry});
            writeSimpleStage("Test", "Test", 2, 2, 1);
            std::remove("debug.txt");
            ChildResult child = runInChild([] { loadTestStage(); });
            EXPECT_EQ(child.exitCode, 2);
            EXPECT_EQ(readFile("debug.txt"), std::string("Invalid stage file name: ") + name);
        }
    }
    // Dots inside a name such as "x..y" or "a..b" are accepted, and the stage loads with its tile
    // 4.
    writeTable({makeEntry("x..y", "a..b")});
    writeSimpleStage("x..y", "a..b", 3, 2, 4);
    loadTestStage();
    EXPECT_EQ(mapWidth(), 3);
    EXPECT_EQ(tileAt(2, 1, 2), 4);
}

// An image name that could reach outside data/ leaves its surface empty,
// as a missing image does, and the stage loads.
TEST_F(StageLoadTest, unsafeImageNamesAreSkipped) {
    BITMAP* image = create_bitmap_ex(24, 16, 16);
    clear_to_color(image, makecol24(1, 2, 3));
    ASSERT_EQ(save_png("data/npc/NpcOne.png", image, nullptr), 0);
    ASSERT_EQ(save_png("data/npc/NpcTwo.png", image, nullptr), 0);
    ASSERT_EQ(save_png("data/bk.png", image, nullptr), 0);
    destroy_bitmap(image);
    for (int field = 0; field < 3; ++field) {
        for (const char* name : UnsafeNames) {
            SCOPED_TRACE(std::to_string(field) + " " + name);
            StageEntry entry = makeEntry("Test", "Test");
            // makeEntry names the background "bkTest"; setting it to "bk" makes it match the saved
            // data/bk.png, so every image would otherwise load.
            std::strcpy(entry.bgName, "bk");
            char* fields[] = {entry.bgName, entry.npc1, entry.npc2};
            std::memset(fields[field], 0, 16);
            std::strcpy(fields[field], name);
            writeTable({entry});
            writeSimpleStage("Test", "Test", 2, 2, 1);
            std::remove("debug.txt");
            loadTestStage();
            EXPECT_EQ(mapWidth(), 2);
            EXPECT_EQ(readFile("debug.txt"),
                      std::string("Message: Invalid stage file name, image skipped: ") + name + "\n");
            const SurfaceId ids[] = {SurfaceBackground, SurfaceStageSheet1, SurfaceStageSheet2};
            // Only the surface whose name was made bad stays null; the other two load from their
            // saved images.
            for (int other = 0; other < 3; ++other)
                EXPECT_EQ(surface(ids[other]) == nullptr, other == field) << other;
        }
    }
}

// A save from an editor never ends the program: a stage missing from the
// table or an unsafe map name is logged and nothing is written.
TEST_F(StageLoadTest, unsafeSavesAreRefusedWithALogLine) {
    writeTable({makeEntry("Test", "Test"), makeEntry("Test", "Other")});
    writeSimpleStage("Test", "Test", 3, 3, 5);
    writeSimpleStage("Test", "Other", 3, 3, 5);
    loadStageTable();
    loadStage(0);
    // The tile is changed so that any save that got through would change the file.
    setTile(6, 0, 0, 0);
    std::vector<uint8_t> oldTable = readBytes("data/dsmap.bin");
    std::vector<uint8_t> oldMap = readBytes("data/Stage/Test.pxm");
    for (const char* name : UnsafeNames) {
        SCOPED_TRACE(name);
        std::memset(stageEntry(0).filename, 0, 16);
        // stageEntry returns a writable entry, so this renames stage 0 in memory only; the table
        // file is untouched.
        std::strcpy(stageEntry(0).filename, name);
        saveMap();
        EXPECT_EQ(lastMessage(), std::string("Couldn't save the map: invalid stage file name ") + name);
        // placementPath(-1) uses the current stage; for a bad name it returns an empty path and
        // logs why.
        EXPECT_EQ(placementPath(-1), "");
        EXPECT_EQ(lastMessage(),
                  std::string("Couldn't save the placements: invalid stage file name ") + name);
    }
    EXPECT_EQ(readBytes("data/dsmap.bin"), oldTable);
    EXPECT_EQ(readBytes("data/Stage/Test.pxm"), oldMap);
    EXPECT_EQ(placementPath(1), "data/Stage/Other.pxe");
    // Stage 2 is past the end of a two-entry table, so the path is empty and the message names the
    // stage number.
    EXPECT_EQ(placementPath(2), "");
    EXPECT_STREQ(lastMessage(), "Couldn't save the placements: stage 2 is not in the table");
    // The table read again holds fewer stages than the loaded one's number.
    loadStage(1);
    // Rewriting and rereading the table with one entry leaves the loaded stage 1 outside it.
    writeTable({makeEntry("Test", "Test")});
    loadStageTable();
    std::vector<uint8_t> shortTable = readBytes("data/dsmap.bin");
    std::vector<uint8_t> otherMap = readBytes("data/Stage/Other.pxm");
    setTile(9, 0, 0, 0);
    saveMap();
    EXPECT_STREQ(lastMessage(), "Couldn't save the map: stage 1 is not in the table");
    EXPECT_EQ(readBytes("data/Stage/Other.pxm"), otherMap);
    EXPECT_EQ(readBytes("data/dsmap.bin"), shortTable);
    EXPECT_FALSE(fileExists("data/x.pxm"));
    // "../x" would resolve to data/x.pxm and "a/b" to data/Stage/a/b.pxm; neither file was
    // created.
    EXPECT_FALSE(fileExists("data/Stage/a/b.pxm"));
}

TEST_F(StageLoadTest, entryOutsideTheTableIsFatal) {
    writeTable({makeEntry("Test", "Test")});
    loadStageTable();
    // Entries -1 and 1 are both outside a one-entry table and end the program with the same
    // message as loadStage.
    void (*const lookUps[])() = {[] { stageEntry(-1); }, [] { stageEntry(1); }};
    for (auto lookUp : lookUps) {
        std::remove("debug.txt");
        ChildResult child = runInChild(lookUp);
        EXPECT_EQ(child.exitCode, 2);
        EXPECT_EQ(readFile("debug.txt"), "Map number out of bounds");
    }
}

TEST_F(StageLoadTest, shortFilesGiveZeros) {
    writeTestTable();
    writeBytes("data/Stage/Test.pxa", {0x41, 0x42, 0x43});
    // A 3 x 2 map needs 24 layer bytes but only 7 are given: layer 0 gets bytes 1 to 6, layer 1
    // starts with 7, and every missing byte reads as 0.
    std::vector<uint8_t> map = {'P', 'X', 'M', ' ', 3, 0, 2, 0, 1, 2, 3, 4, 5, 6, 7};
    writeBytes("data/Stage/Test.pxm", map);
    writePlacements("Test");
    loadTestStage();
    // Only the first three attributes come from the file; every other tile gets 0.
    EXPECT_EQ(attributeOf(2), 0x43);
    EXPECT_EQ(attributeOf(3), 0);
    EXPECT_EQ(attributeOf(255), 0);
    EXPECT_EQ(layerOf(0), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(layerOf(1), (std::vector<uint8_t>{7, 0, 0, 0, 0, 0}));
    EXPECT_EQ(layerOf(3), (std::vector<uint8_t>(6, 0)));
}

TEST_F(StageLoadTest, failedSaveLeavesTheOldFilesAsTheyWere) {
    writeTestTable();
    writeSimpleStage("Test", "Test", 3, 3, 5);
    loadTestStage();
    std::vector<uint8_t> oldMap = readBytes("data/Stage/Test.pxm");
    std::vector<uint8_t> oldTable = readBytes("data/dsmap.bin");
    setTile(6, 0, 0, 0);
    std::strcpy(stageEntry(0).mapName, "Changed");
    // A directory at the temporary file's path blocks the save. The old map stays, and so does the
    // table even though the map name was changed in memory.
    ASSERT_EQ(mkdir("data/Stage/Test.pxm.tmp", 0777), 0);  // the temporary file cannot be made
    saveMap();
    EXPECT_EQ(readBytes("data/Stage/Test.pxm"), oldMap);
    EXPECT_EQ(readBytes("data/dsmap.bin"), oldTable);
    EXPECT_STREQ(lastMessage(), "Couldn't save the map data/Stage/Test.pxm");
    rmdir("data/Stage/Test.pxm.tmp");
    // Once the directory is gone the save goes through, and no temporary file is left behind.
    saveMap();
    EXPECT_NE(readBytes("data/Stage/Test.pxm"), oldMap);
    EXPECT_FALSE(fileExists("data/Stage/Test.pxm.tmp"));
}

TEST_F(StageLoadTest, mapSavedOntoADirectoryLeavesItAlone) {
    writeTestTable();
    writeSimpleStage("Test", "Test", 3, 3, 5);
    loadTestStage();
    std::remove("data/Stage/Test.pxm");
    // With a directory where the map file should be, the save leaves the directory, creates no
    // temporary file, and writes no table.
    ASSERT_EQ(mkdir("data/Stage/Test.pxm", 0777), 0);
    std::vector<uint8_t> oldTable = readBytes("data/dsmap.bin");
    saveMap();
    struct stat st;
    ASSERT_EQ(stat("data/Stage/Test.pxm", &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_FALSE(fileExists("data/Stage/Test.pxm.tmp"));
    EXPECT_EQ(readBytes("data/dsmap.bin"), oldTable);
}

TEST_F(StageLoadTest, stageImagesCameraLimitsAndScrollModeFollowTheEntry) {
    writeTable({makeEntry("Test", "Test", 2)});
    writeSimpleStage("Test", "Test", 30, 20, 1);
    BITMAP* tileset = makeTileset(16, 3);
    ASSERT_EQ(save_png("data/Stage/PrtTest.png", tileset, nullptr), 0);
    destroy_bitmap(tileset);
    BITMAP* sheet = create_bitmap_ex(24, 64, 32);
    ASSERT_EQ(save_png("data/npc/NpcOne.png", sheet, nullptr), 0);
    destroy_bitmap(sheet);
    loadTestStage();
    ASSERT_NE(surface(SurfaceTileset), nullptr);
    EXPECT_EQ(tilesetRows(), 3);
    EXPECT_NE(surface(SurfaceStageSheet1), nullptr);
    EXPECT_EQ(surface(SurfaceStageSheet2), nullptr);  // NpcTwo.png is missing
    // The entry names background "bkTest", and no such image exists.
    EXPECT_EQ(surface(SurfaceBackground), nullptr);
    // The limits are (width - 1) x 8192 and (height - 1) x 8192, so 29 x 8192 = 237568 and 19 x
    // 8192 = 155648. The tileset is 96 pixels high, giving 3 rows.
    EXPECT_EQ(cameraLimitX(), 29 * 8192);
    EXPECT_EQ(cameraLimitY(), 19 * 8192);
    // The entry's scroll type 2 becomes the background mode.
    EXPECT_EQ(getBackgroundMode(), 2);
}

TEST_F(StageLoadTest, placementPathFollowsTheStageOrTheCurrentOne) {
    writeTable({makeEntry("Test", "Test"), makeEntry("Test", "Other")});
    writeSimpleStage("Test", "Other", 2, 2, 1);
    loadStageTable();
    loadStage(1);
    // Stage 0's path comes from the table alone, since its map files were never written or loaded.
    EXPECT_EQ(placementPath(0), "data/Stage/Test.pxe");
    EXPECT_EQ(placementPath(-1), "data/Stage/Other.pxe");
}

TEST_F(StageLoadTest, stagesSharingATilesetShareItsAttributes) {
    writeTable({makeEntry("Test", "One"), makeEntry("Test", "Two")});
    writeSimpleStage("Test", "One", 2, 2, 1);
    writeSimpleStage("Test", "Two", 2, 2, 1);
    loadStageTable();
    loadStage(0);
    int first = attributeOf(1);
    loadStage(1);
    // Both stages name tileset Test, so both read Test.pxa, where tile 1 has attribute 0x41.
    EXPECT_EQ(attributeOf(1), first);
    EXPECT_EQ(first, 0x41);
}

}  // namespace
