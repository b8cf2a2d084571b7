// The title screen's ticks: the two pages, their cursors and sounds, the
// games started from them, and the profile panel's pictures.
#include <allegro.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "input_audio/input.h"
#include "input_audio/sound.h"
#include "runtime/title_screen.h"
#include "test_support.h"

namespace {

// The profiles the stand-in game runner was given, in order (null: new game).
std::vector<const ProfileRecord*> gamesRun;

int recordGame(const ProfileRecord* profile) {
    gamesRun.push_back(profile);
    return 0;
}

// Sheet pixels carry their own coordinates, so a drawn pixel tells where in
// the sheet it came from.
BITMAP* coordinateSheet(int w, int h) {
    BITMAP* b = create_bitmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            putpixel(b, x, y, makecol(x & 0xFF, y & 0xFF, 1 + ((x >> 8) | (y >> 8) << 2)));
    return b;
}

const std::pair<int, int> Nothing = {-1, -1};

class TitleScreenTest : public testing::Test {
protected:
    void SetUp() override {
        setBackBuffer(create_bitmap(1280, 800));
        clear_to_color(backBuffer(), 0);
        for (auto [id, w, h] : sheets)
            setSurface(id, coordinateSheet(w, h));
        setTitleGameRunner(recordGame);
        gamesRun.clear();
        tick({});
        takePlayedSounds();
        title.profiles[0].present = 1;
        title.profiles[0].flags.assign(1000, 0);
        title.profiles[1].present = 1;
        title.profiles[1].flags.assign(1000, 0);
    }
    void TearDown() override {
        setTitleGameRunner(nullptr);
        for (auto [id, w, h] : sheets) {
            (void)w, (void)h;
            setSurface(id, nullptr);
        }
        tick({});
    }

    // Holds exactly these keys for one title tick.
    void tick(std::initializer_list<int> scancodes) {
        for (int i = 0; i < KEY_MAX; ++i)
            key[i] = 0;
        for (int k : scancodes)
            key[k] = 1;
        runTitleTick(title);
    }

    // The sheet pixel drawn at back-buffer (x, y), as (sheet x, sheet y);
    // Nothing where the back buffer is still black.
    std::pair<int, int> sheetPixelAt(int x, int y) {
        int c = getpixel(backBuffer(), x, y);
        if (c == 0)
            return Nothing;
        int high = getb(c) - 1;
        return {getr(c) | (high & 3) << 8, getg(c) | (high >> 2) * 256};
    }

    // What the panel's frame shows at (x, y) of its 488 x 64 area at (76, 16)
    // when nothing is drawn over it there.
    static std::pair<int, int> frameAt(int x, int y) {
        return {x - 76, y < 48 ? y - 16 : y - 32};
    }

    void drawPanelOnly() {
        clear_to_color(backBuffer(), 0);
        drawProfilePanel(title);
    }

    struct Sheet {
        SurfaceId id;
        int w, h;
    };
    const Sheet sheets[4] = {{SurfaceTitle, 640, 480},
                             {SurfaceTextBox, 488, 320},
                             {SurfaceMyChar, 256, 256},
                             {SurfaceArmsImage, 256, 68}};
    TitleScreen title;
};

enum Tick { None, Up, Down, Z, X, XZ, ZUp };

struct TickCase {
    const char* what;
    std::vector<Tick> ticks;
    int32_t titleState, menuItem, profileIndex;
    std::vector<int> sounds;
    std::vector<int> gamesFromProfile;  // profile index, -1 for a new game
};

TEST_F(TitleScreenTest, ticksMoveTheCursorsPlaySoundsAndStartGames) {
    const TickCase cases[] = {
        {"Down twice comes back to new game", {Down, None, Down}, 0, 0, 0, {76, 76}, {}},
        {"Up toggles too", {Up}, 0, 1, 0, {76}, {}},
        {"Z opens the profile page", {Z}, 1, 0, 0, {78}, {}},
        {"Up from profile 0 selects 2", {Z, None, Up}, 1, 0, 2, {78, 76}, {}},
        {"Down from profile 2 selects 0", {Z, None, Up, None, Down}, 1, 0, 0, {78, 76, 76}, {}},
        {"X goes back to the menu", {Z, None, X}, 0, 0, 0, {78, 78}, {}},
        {"new game whatever profile is highlighted", {Z, None, Down, None, Z}, 1, 0, 1,
         {78, 76, 73}, {-1}},
        {"load runs the highlighted profile", {Down, None, Z, None, Down, None, Z}, 1, 1, 1,
         {76, 78, 76}, {1}},
        {"X and Z at once: back to the menu, and the game runs", {Down, None, Z, None, XZ}, 0, 1,
         0, {76, 78, 78}, {0}},
        {"a missing profile starts a new game", {Down, None, Z, None, Up, None, Z}, 1, 1, 2,
         {76, 78, 76, 73}, {-1}},
        {"Up and Z at once: the cursor moves, then the page opens", {ZUp}, 1, 1, 0, {76, 78}, {}},
    };
    for (const TickCase& c : cases) {
        title = TitleScreen();
        title.profiles[0].present = 1;
        title.profiles[1].present = 1;
        gamesRun.clear();
        tick({});
        takePlayedSounds();
        for (Tick t : c.ticks) {
            switch (t) {
            case None: tick({}); break;
            case Up: tick({KEY_UP}); break;
            case Down: tick({KEY_DOWN}); break;
            case Z: tick({KEY_Z}); break;
            case X: tick({KEY_X}); break;
            case XZ: tick({KEY_X, KEY_Z}); break;
            case ZUp: tick({KEY_Z, KEY_UP}); break;
            }
        }
        EXPECT_EQ(title.titleState, c.titleState) << c.what;
        EXPECT_EQ(title.menuItem, c.menuItem) << c.what;
        EXPECT_EQ(title.profileIndex, c.profileIndex) << c.what;
        EXPECT_EQ(takePlayedSounds(), c.sounds) << c.what;
        std::vector<int> games;
        for (const ProfileRecord* p : gamesRun)
            games.push_back(p == nullptr ? -1 : int(p - title.profiles));
        EXPECT_EQ(games, c.gamesFromProfile) << c.what;
        EXPECT_FALSE(title.quit) << c.what;
    }
}

// A game that draws and presents a frame of its own, as runGame does.
int presentingGame(const ProfileRecord* profile) {
    gamesRun.push_back(profile);
    clear_to_color(backBuffer(), makecol(9, 9, 9));
    presentFrame();
    return 0;
}

// Ticks without a new key leave the buffer alone while the screen still
// shows the title's frame; a present or a dialog elsewhere, a key (and the
// tick after it, which first shows what the key changed), or a game run from
// the page makes the next tick draw the screen afresh.
TEST_F(TitleScreenTest, ticksWithoutANewKeyRedrawOnlyWhenTheScreenShowsSomethingElse) {
    const int marker = makecol(1, 2, 3);
    auto marked = [&] { return getpixel(backBuffer(), 0, 0) == marker; };
    auto mark = [&] { putpixel(backBuffer(), 0, 0, marker); };
    mark();
    tick({});
    EXPECT_TRUE(marked()) << "nothing new: not drawn";
    presentFrame();
    tick({});
    EXPECT_FALSE(marked()) << "another frame was presented";
    mark();
    forgetPresentedFrame();
    tick({});
    EXPECT_FALSE(marked()) << "something drew on the screen";
    mark();
    tick({KEY_DOWN});
    EXPECT_FALSE(marked()) << "a new key";
    mark();
    tick({});
    EXPECT_FALSE(marked()) << "the tick after a key";
    mark();
    tick({});
    EXPECT_TRUE(marked()) << "the key's change is shown";
    setTitleGameRunner(presentingGame);
    tick({KEY_Z});
    tick({});
    tick({KEY_Z});
    EXPECT_EQ(gamesRun.size(), 1u);
    mark();
    tick({});
    EXPECT_FALSE(marked()) << "after a game";
    mark();
    tick({});
    EXPECT_TRUE(marked());
}

// Z on the menu opens the page in the tick after it, which has no key.
TEST_F(TitleScreenTest, thePageOpenedByAKeyShowsWithNoFurtherKey) {
    tick({KEY_Z});
    EXPECT_EQ(sheetPixelAt(147, 211), std::make_pair(147, 211)) << "the menu, until the next tick";
    tick({});
    EXPECT_EQ(sheetPixelAt(147, 211), std::make_pair(481, 1)) << "the profile list";
    tick({KEY_X});
    tick({});
    EXPECT_EQ(sheetPixelAt(147, 211), std::make_pair(147, 211)) << "the title picture again";
}

TEST_F(TitleScreenTest, escapeAsksToLeaveAndTheTickStillRuns) {
    tick({KEY_ESC, KEY_DOWN});
    EXPECT_TRUE(title.quit);
    EXPECT_EQ(title.menuItem, 1);
    // The cursor is drawn before the keys move it.
    EXPECT_EQ(sheetPixelAt(16, 240), std::make_pair(448, 0));
}

TEST_F(TitleScreenTest, menuAndPanelRectanglesAtTheirPlaces) {
    tick({KEY_DOWN});
    tick({KEY_Z});
    tick({KEY_DOWN});
    const struct {
        int x, y;
        std::pair<int, int> sheet;
    } points[] = {
        {0, 0, {0, 0}},          // the title picture
        {481, 1, {149, 207}},    // the piece of the title at the top right
        {16, 280, {448, 0}},     // the menu cursor on "load"
        {147, 211, {481, 1}},    // the profile list
        {154, 258, {448, 0}},    // the profile cursor on profile 1
        {76, 16, {0, 0}},        // the frame's top
        {76, 48, {0, 16}},       // the frame's bottom
        {124, 29, {112, 96}},    // the life symbol
    };
    for (const auto& p : points)
        EXPECT_EQ(sheetPixelAt(p.x, p.y), p.sheet) << p.x << "," << p.y;
}

TEST_F(TitleScreenTest, lifeBarFillsLifeTimes78OverMaxLife) {
    const struct {
        int32_t life, maxLife;
        int filled;
    } cases[] = {{3, 6, 39}, {6, 6, 78}, {1, 7, 11}, {0, 6, 0}, {5, 0, 0}, {-3, 6, 0},
                 {9, 0x10006, 117}};
    for (const auto& c : cases) {
        title.profiles[0].life = c.life;
        title.profiles[0].maxLife = c.maxLife;
        drawPanelOnly();
        for (int x = 0; x < 80; ++x) {
            auto expected = x < c.filled ? std::make_pair(x, 48) : std::make_pair(48 + x, 80);
            ASSERT_EQ(sheetPixelAt(122 + x, 49), expected) << c.life << "/" << c.maxLife << " x " << x;
        }
    }
}

TEST_F(TitleScreenTest, weaponIconsArePackedFrom245) {
    int32_t ids[8] = {2, 0, 5, 0, 0, 0, 0, 0};
    for (int s = 0; s < 8; ++s)
        title.profiles[0].weapons[s].weaponId = ids[s];
    drawPanelOnly();
    EXPECT_EQ(sheetPixelAt(245, 34), std::make_pair(56, 0));
    EXPECT_EQ(sheetPixelAt(272, 61), std::make_pair(83, 27));
    EXPECT_EQ(sheetPixelAt(275, 34), std::make_pair(140, 0));
    EXPECT_EQ(sheetPixelAt(305, 34), frameAt(305, 34));
}

TEST_F(TitleScreenTest, pictureAndIconFollowTheProfileBytes) {
    const struct {
        int8_t appearance, icon;
        std::pair<int, int> picture, iconPixel;
    } cases[] = {
        {0, 0, {0, 32}, {0, 288}},
        {3, 2, {0, 224}, {64, 288}},
        {4, 14, frameAt(88, 30), {448, 288}},  // rows 288-320 lie below the player sheet
        {-1, -1, frameAt(88, 30), frameAt(208, 32)},  // above and left of the sheets
        {-128, 15, frameAt(88, 30), frameAt(208, 32)},  // icon 15 would end past x 488
    };
    for (const auto& c : cases) {
        title.profiles[0].flags[ProfileAppearanceByte] = uint8_t(c.appearance);
        title.profiles[0].flags[ProfileIconByte] = uint8_t(c.icon);
        drawPanelOnly();
        EXPECT_EQ(sheetPixelAt(88, 30), c.picture) << int(c.appearance);
        EXPECT_EQ(sheetPixelAt(208, 32), c.iconPixel) << int(c.icon);
    }
}

TEST_F(TitleScreenTest, missingProfileShowsTheEmptyPicture) {
    title.profileIndex = 2;
    title.profiles[2].weapons[0].weaponId = 3;
    drawPanelOnly();
    EXPECT_EQ(sheetPixelAt(288, 32), std::make_pair(288, 160));
    EXPECT_EQ(sheetPixelAt(351, 63), std::make_pair(351, 191));
    EXPECT_EQ(sheetPixelAt(88, 30), frameAt(88, 30));
    EXPECT_EQ(sheetPixelAt(245, 34), frameAt(245, 34));
    EXPECT_EQ(sheetPixelAt(124, 29), frameAt(124, 29));
}

}  // namespace
