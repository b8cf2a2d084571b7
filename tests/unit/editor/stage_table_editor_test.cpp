// The stage-table dialog: loading an entry, storing it back, the name rules
// and closing with Escape.
#include "editor/stage_table_editor.h"

#include <allegro.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/editor_frame.h"
#include "editor/gui_test_support.h"
#include "stage/stage_fixture.h"
#include "stage/stage_files.h"
#include "stage/stage_load.h"

namespace {

// Tests the stage-table dialog by loading a StageEntry into it with loadStageDialog, changing
// dialog objects directly (list choices in d1, text buffers in dp) and writing it back with
// storeStageDialog, then comparing the encoded bytes from bytesOf. The fixture writes empty image
// files and rebuilds the file lists, so backgrounds, tilesets and sheets have items to choose
// from. Tests that go through editStageEntry install a runner function that plays the user's part.
// The runner returns the index of the object that closed the dialog, or -1 for Escape. TearDown
// clears the runner again because it is global.
std::vector<uint8_t> bytesOf(const StageEntry& entry) {
    uint8_t out[StageEntrySize];
    encodeStageEntry(entry, out);
    return std::vector<uint8_t>(out, out + StageEntrySize);
}

// Zeroes the whole field first so every byte after the text is NUL; the text goes in without its
// terminator, so a text of exactly size bytes leaves no NUL at all. The text must not be longer
// than size.
void setField(char* field, size_t size, const char* text) {
    std::memset(field, 0, size);
    std::memcpy(field, text, std::strlen(text));
}

// Each name field matches an image file written in SetUp, so loading finds every name in its list.
// The map name is shorter than its 34 bytes.
StageEntry fullEntry() {
    StageEntry e = {};
    setField(e.tileset, 16, "Town");
    setField(e.filename, 16, "Square");
    setField(e.bgName, 16, "bkDusk");
    setField(e.npc1, 16, "Guest");
    setField(e.npc2, 16, "Harbour");
    setField(e.mapName, 34, "The old square");
    e.scrollType = 6;
    e.bossNo = 3;
    return e;
}

// Gives a name's position in a list, or -1 when it is absent; tests put this value in an object's
// d1 to choose that item.
int listIndex(const std::vector<std::string>& names, const char* name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return int(i);
    return -1;
}

class StageTableEditorTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // The files are empty because the lists are built from file names alone; the tests look up
        // names without the bk, Prt and Npc prefixes ("Dusk", "Cave", "Guest").
        for (const char* f : {"data/bkDusk.png", "data/bkGreen.png", "data/Stage/PrtTown.png",
                              "data/Stage/PrtCave.png", "data/npc/NpcGuest.png",
                              "data/npc/NpcHarbour.png"})
            writeFile(f, "");
        buildFileLists();
    }
    void TearDown() override {
        // The runner persists between tests, so a test's scripted runner would otherwise leak into
        // the next test.
        setStageDialogRunner(nullptr);
        StageTest::TearDown();
    }
    // Object n of the shared stage dialog array, as loadStageDialog last filled it; writes here
    // are what storeStageDialog reads.
    DIALOG& object(int n) { return stageTableDialog()[n]; }
};

TEST_F(StageTableEditorTest, confirmingWithoutChangesKeepsEveryByte) {
    // The second entry has a negative boss number and a map name filling all 34 bytes with no NUL;
    // a round trip through the dialog's text buffers must leave both untouched.
    const StageEntry entries[] = {fullEntry(), [] {
        StageEntry e = fullEntry();
        e.bossNo = -1;
        std::memcpy(e.mapName, "A name that fills all 34 bytes!!!!", 34);  // no NUL
        return e;
    }()};
    for (const StageEntry& original : entries) {
        StageEntry entry = original;
        loadStageDialog(entry);
        storeStageDialog(entry);
        EXPECT_EQ(bytesOf(entry), bytesOf(original));
    }
}

TEST_F(StageTableEditorTest, chosenBackgroundIsStoredWithItsPrefix) {
    StageEntry entry = fullEntry();
    loadStageDialog(entry);
    // The background is listed by its name without the bk prefix; storing puts the prefix back.
    EXPECT_EQ(object(StageDialogBackground).d1, listIndex(backgroundNames(), "Dusk"));
    object(StageDialogBackground).d1 = listIndex(backgroundNames(), "Green");
    object(StageDialogTileset).d1 = listIndex(tilesetNames(), "Cave");
    storeStageDialog(entry);
    // All 16 bytes are compared, so the padding after the name must be zero as well.
    EXPECT_EQ(std::string(entry.bgName, 16), std::string("bkGreen\0\0\0\0\0\0\0\0\0", 16));
    EXPECT_EQ(std::string(entry.tileset, 16), std::string("Cave\0\0\0\0\0\0\0\0\0\0\0\0", 16));
}

TEST_F(StageTableEditorTest, longNamesAreCutToKeepATerminatingZero) {
    writeFile("data/bkAVeryLongBackgroundName.png", "");
    writeFile("data/Stage/PrtSeventeenLetters.png", "");
    buildFileLists();
    StageEntry entry = fullEntry();
    loadStageDialog(entry);
    object(StageDialogBackground).d1 = listIndex(backgroundNames(), "AVeryLongBackgroundName");
    object(StageDialogTileset).d1 = listIndex(tilesetNames(), "SeventeenLetters");
    storeStageDialog(entry);
    // bkAVeryLongBackgroundName is 25 bytes, so the field keeps its first 15 ("bk" plus 13
    // letters) and a NUL. SeventeenLetters has 16 letters, so it loses its last one.
    EXPECT_EQ(std::string(entry.bgName, 16), std::string("bkAVeryLongBack\0", 16));
    EXPECT_EQ(std::string(entry.tileset, 16), std::string("SeventeenLetter\0", 16));
}

TEST_F(StageTableEditorTest, nameMissingFromItsListIsKeptUnlessAnotherIsChosen) {
    StageEntry entry = fullEntry();
    setField(entry.bgName, 16, "bkDeleted");
    setField(entry.npc2, 16, "Gone");
    const std::vector<uint8_t> before = bytesOf(entry);
    loadStageDialog(entry);
    int size = 0;
    // The list object's dp holds an Allegro list getter: with index -1 it reports the item count
    // through size, and with any other index it returns that item's text.
    auto getter = reinterpret_cast<const char* (*)(int, int*)>(object(StageDialogBackground).dp);
    getter(-1, &size);
    // One item more than the file list: the entry's missing name is listed too, and it is the one
    // selected.
    EXPECT_EQ(size, int(backgroundNames().size()) + 1);
    EXPECT_STREQ(getter(object(StageDialogBackground).d1, &size), "Deleted");
    storeStageDialog(entry);
    // With nothing chosen, both missing names (bkDeleted and Gone) are written back byte for byte.
    EXPECT_EQ(bytesOf(entry), before);

    loadStageDialog(entry);
    // Choosing a sheet replaces only npc2; the missing background is still kept.
    object(StageDialogSheet2).d1 = listIndex(sheetNames(), "Guest");
    storeStageDialog(entry);
    EXPECT_EQ(std::string(entry.npc2), "Guest");
    EXPECT_EQ(std::string(entry.bgName), "bkDeleted");
}

TEST_F(StageTableEditorTest, textFieldsBossAndScrollTypeAreStored) {
    StageEntry entry = fullEntry();
    entry.filename[15] = 'Q';  // the 16th byte is not the field's to change
    loadStageDialog(entry);
    // The text buffers are written directly, as typing would leave them; the boss number is text
    // that storing parses into bossNo.
    std::strcpy(static_cast<char*>(object(StageDialogFileName).dp), "Harbor");
    std::strcpy(static_cast<char*>(object(StageDialogMapName).dp), "Harbour front");
    std::strcpy(static_cast<char*>(object(StageDialogBoss).dp), "12");
    // The scroll type is a list index and is stored as the number itself.
    object(StageDialogScroll).d1 = 2;
    storeStageDialog(entry);
    // Harbor is followed by NULs up to byte 14, and byte 15 still holds the Q.
    EXPECT_EQ(std::string(entry.filename, 16), std::string("Harbor\0\0\0\0\0\0\0\0\0Q", 16));
    EXPECT_EQ(std::string(entry.mapName), "Harbour front");
    EXPECT_EQ(entry.bossNo, 12);
    EXPECT_EQ(entry.scrollType, 2);
}

// A dialog run in which the user picks the green background and the map
// name, then closes with the key or button given by `closing`.
int closing = -1;
// Acts as the user: it checks that the dialog opens with focus on object 0, picks Green and types
// a map name, then returns the global closing as the object that ended the dialog.
int userRun(DIALOG* dialog, int focus) {
    EXPECT_EQ(focus, 0);
    dialog[StageDialogBackground].d1 = listIndex(backgroundNames(), "Green");
    std::strcpy(static_cast<char*>(dialog[StageDialogMapName].dp), "Renamed");
    return closing;
}

TEST_F(StageTableEditorTest, escapeStoresLikeConfirm) {
    std::vector<std::vector<uint8_t>> results;
    // One pass closes with Confirm's index and one with -1, which the runner returns for Escape.
    // Each pass rewrites the table and reloads stage 0, so both passes start from the same entry.
    for (int how : {int(StageDialogConfirm), -1}) {
        writeTable({fullEntry()});
        writeSimpleStage("Town", "Square", 3, 3, 1);
        loadStageTable();
        loadStage(0);
        closing = how;
        setStageDialogRunner(userRun);
        editStageEntry();
        EXPECT_EQ(std::string(stageEntry(0).bgName), "bkGreen");
        EXPECT_EQ(std::string(stageEntry(0).mapName), "Renamed");
        results.push_back(bytesOf(stageEntry(0)));
    }
    // Escape and Confirm must leave byte-identical entries.
    EXPECT_EQ(results[0], results[1]);
}

// Text fields hold UTF-8: an edited name keeps the whole characters that fit
// the entry's field, an unchanged one keeps the entry's bytes, whatever they
// are.
TEST_F(StageTableEditorTest, textFieldsStoreWholeUtf8CharactersThatFit) {
    StageEntry entry = fullEntry();
    // Byte 33 lies past the text's NUL; setting it to Z shows whether storing touches bytes after
    // the terminator.
    setField(entry.mapName, 34, "Caf\xE9");  // a byte that is no UTF-8
    entry.mapName[33] = 'Z';
    loadStageDialog(entry);
    // Loading turns the lone byte into a two-byte sequence for the text field. Storing without an
    // edit still writes the entry's original bytes back.
    EXPECT_STREQ(static_cast<char*>(object(StageDialogMapName).dp), "Caf\xC3\xA9");
    StageEntry unchanged = entry;
    storeStageDialog(unchanged);
    EXPECT_EQ(bytesOf(unchanged), bytesOf(entry));

    // Twenty two-byte characters are 40 bytes. Sixteen whole characters (32 bytes) fit before a
    // NUL at byte 32, because a seventeenth would need bytes 32 and 33. Byte 33 keeps its Z.
    std::string twenty;
    for (int i = 0; i < 20; ++i)
        twenty += "\xC3\xA9";
    std::strcpy(static_cast<char*>(object(StageDialogMapName).dp), twenty.c_str());
    storeStageDialog(entry);
    EXPECT_EQ(std::string(entry.mapName, 34), twenty.substr(0, 32) + std::string("\0", 1) + "Z");
    // Only the edited field changes.
    EXPECT_EQ(std::string(entry.filename), "Square");
}

// Shared between the test and confirmRun, which has no other way to report back: the file name to
// type, whether Confirm closed the dialog, and the text of the message object.
const char* typedFileName = "";
int confirmClosed = 0;
std::string refusalShown;

// The author types the file name and the map name and presses Confirm; when
// Confirm refuses, the author gives up with Escape.
int confirmRun(DIALOG* dialog, int) {
    std::strcpy(static_cast<char*>(dialog[StageDialogFileName].dp), typedFileName);
    std::strcpy(static_cast<char*>(dialog[StageDialogMapName].dp), "Renamed");
    // Sends Confirm a key message as the GUI would. D_CLOSE in the result means Confirm accepted
    // the values; without it, the refusal text is expected in the message object.
    confirmClosed = object_message(&dialog[StageDialogConfirm], MSG_KEY, 0) & D_CLOSE;
    refusalShown = static_cast<const char*>(dialog[StageDialogMessage].dp);
    // After a refusal the run ends as an Escape.
    return confirmClosed ? StageDialogConfirm : -1;
}

TEST_F(StageTableEditorTest, aFileNameTheStageCannotLoadWithIsRefusedAndNeverStored) {
    writeTable({fullEntry()});
    writeSimpleStage("Town", "Square", 3, 3, 1);
    loadStageTable();
    loadStage(0);
    startGuiOnBackBuffer(1280, 800);
    setStageDialogRunner(confirmRun);
    struct Case {
        const char* name;
        const char* refusal;  // "" when accepted
    } cases[] = {
        {"../Square", "Refused: \"../Square\" is not a safe file name"},
        {"Nowhere", "Refused: there is no data/Stage/Nowhere.pxm"},
        {"", "Refused: the file name is empty"},
        {"Square", ""},
    };
    // The map name is reset to Old before each case. Even when the file name is refused, the
    // Escape still stores the new map name, while the file name stays Square.
    for (const Case& c : cases) {
        std::strcpy(stageEntry(0).mapName, "Old");
        typedFileName = c.name;
        // Returns the refusal followed by a note that the old file name and tileset were kept, or
        // an empty string when Confirm accepted.
        std::string refusal = editStageEntry();
        bool refused = c.refusal[0] != '\0';
        EXPECT_EQ(confirmClosed != 0, !refused) << c.name;
        EXPECT_EQ(refusalShown, c.refusal) << c.name;
        EXPECT_EQ(refusal, refused ? c.refusal + std::string("; the old file name and tileset were kept")
                                   : "")
            << c.name;
        EXPECT_EQ(std::string(stageEntry(0).filename), "Square") << c.name;
        EXPECT_EQ(std::string(stageEntry(0).mapName), "Renamed") << c.name;
    }
    stopGuiOnBackBuffer();
}

}  // namespace
