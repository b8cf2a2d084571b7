// The "!" mark over what the courier can inspect: drawn with the game rules
// on over an entity marked "Interactable" and "\"!\" Flag" while the courier
// is within its reach, in control and no event runs; nowhere else.
#include <allegro.h>
#include <gtest/gtest.h>

#include "entity/entity_test_support.h"
#include "gfx/surfaces.h"
#include "runtime/settings.h"

namespace {

const int32_t Tile = 8192;
const int32_t Px = 512;

class InspectMarkTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        setRow(table, 40, Interactable, 8);
        reloadTable();
        setBackBuffer(create_bitmap(1280, 800));
        // The caret sheet in one colour, so any of its pixels on the back
        // buffer is the mark.
        BITMAP* sheet = create_bitmap(320, 288);
        clear_to_color(sheet, makecol(255, 0, 255));
        rectfill(sheet, 224, 64, 255, 95, makecol(10, 200, 30));
        setSurface(SurfaceCaret, sheet);
        setGameRules(true);
        player.x = 10 * Tile;
        player.y = 8 * Tile;
        setCurrentPlayer(&player);
    }
    void TearDown() override {
        setGameRules(false);
        setSurface(SurfaceCaret, nullptr);
        EntityTest::TearDown();
    }

    Entity& place(uint32_t extraBits, int32_t x) {
        Entity* e = spawnEntity(40, x, 8 * Tile, 0, 0, 0, nullptr, 0);
        e->bits |= extraBits;
        return *e;
    }

    // Pixels of the mark's colour on the back buffer.
    int markPixels() {
        clear_to_color(backBuffer(), 0);
        drawInspectMarks();
        int count = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                count += getpixel(backBuffer(), x, y) == makecol(10, 200, 30);
        return count;
    }

    Player player;
};

TEST_F(InspectMarkTest, shownOnlyWithinReachWhileTheCourierMayInspect) {
    struct Case {
        const char* name;
        bool rules;
        uint32_t bits;
        int32_t entityX;
        uint8_t mode;
        bool shown;
    } cases[] = {
        {"in reach", true, ShowFlag, 10 * Tile, PlayerControl, true},
        {"at the edge of reach (8 + 2 pixels)", true, ShowFlag, 10 * Tile + 10 * Px - 1,
         PlayerControl, true},
        {"just out of reach", true, ShowFlag, 10 * Tile + 10 * Px, PlayerControl, false},
        {"rules off", false, ShowFlag, 10 * Tile, PlayerControl, false},
        {"not marked", true, 0, 10 * Tile, PlayerControl, false},
        {"an event runs", true, ShowFlag, 10 * Tile, PlayerControl | ScriptRunning, false},
        {"no control", true, ShowFlag, 10 * Tile, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearEntities();
        place(c.bits, c.entityX);
        setGameRules(c.rules);
        setGameMode(c.mode);
        EXPECT_EQ(markPixels() > 0, c.shown);
    }
}

TEST_F(InspectMarkTest, theMarkStandsCentredAboveThePicture) {
    Entity& e = place(ShowFlag, 10 * Tile);
    clear_to_color(backBuffer(), 0);
    drawInspectMarks();
    // The 32 x 32 cell: centred on the entity, its top 14 world pixels above
    // the picture's top (8 world pixels above the entity's centre).
    const int left = worldToScreenX(e.x - 8 * Px);
    const int top = worldToScreenY(e.y - e.viewTop - 14 * Px);
    EXPECT_EQ(getpixel(backBuffer(), left, top), makecol(10, 200, 30));
    EXPECT_EQ(getpixel(backBuffer(), left + 31, top + 31), makecol(10, 200, 30));
    EXPECT_EQ(getpixel(backBuffer(), left - 1, top), 0);
    EXPECT_EQ(getpixel(backBuffer(), left, top + 32), 0);
}

TEST_F(InspectMarkTest, aHiddenOrAbsentCourierShowsNone) {
    place(ShowFlag, 10 * Tile);
    player.condition |= Hidden;
    EXPECT_EQ(markPixels(), 0);
    player.condition &= ~Hidden;
    setCurrentPlayer(nullptr);
    EXPECT_EQ(markPixels(), 0);
}

}  // namespace
