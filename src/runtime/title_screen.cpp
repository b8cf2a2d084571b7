// The title screen: its loop, its tick and the profile panel.
#include "runtime/title_screen.h"

#include <allegro.h>

#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "input_audio/input.h"
#include "input_audio/music.h"
#include "input_audio/sound.h"
#include "runtime/game_loop.h"
#include "runtime/settings.h"
#include "runtime/timing.h"
#include "runtime/world_slots.h"

namespace {

enum TitleSound : int32_t {
    SoundCursor = 76,
    SoundPage = 78,
    SoundNewGame = 73,
};

const Rect CursorRect = {448, 0, 480, 32};
const int LifeBarWidth = 78;
const int WeaponIconSize = 28;
const int WeaponIconStep = 30;
const int WeaponSlotCount = 8;

TitleGameRunner gameRunner = runGame;

bool newlyPressed(uint32_t bits) {
    return (gameKeys().pressed & bits) != 0;
}

// Draws r of the sheet only when it lies wholly inside it: the rectangles
// chosen by profile bytes must not show parts of a neighbouring picture or
// read past the sheet.
void drawRectInsideSheet(SurfaceId id, long long left, long long top, long long right,
                         long long bottom, int x, int y) {
    BITMAP* sheet = surface(id);
    if (sheet == nullptr || left < 0 || top < 0 || right > sheet->w || bottom > sheet->h ||
        right <= left || bottom <= top)
        return;
    drawRect(id, Rect{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)}, x, y);
}

void drawTitlePicture(const TitleScreen& title) {
    drawRect(SurfaceTitle, Rect{0, 0, 640, 480}, 0, 0);
    drawRect(SurfaceTitle, Rect{148, 206, 308, 334}, 480, 0);
    drawRect(SurfaceTitle, Rect{0, 0, 32, 32}, 448, 0);
    drawRect(SurfaceTitle, CursorRect, 16, 240 + 40 * title.menuItem);
}

void mainMenuTick(TitleScreen& title) {
    if (newlyPressed(KeyUp | KeyDown)) {
        title.menuItem = 1 - title.menuItem;
        playSound(SoundCursor);
    }
    if (newlyPressed(KeyJump)) {
        title.titleState = TitleProfileSelect;
        playSound(SoundPage);
    }
}

// After a game played by the rules: the profiles are read again, as the
// game may have saved into one; after a death the main menu shows with
// "Load Game" chosen, so that Z, Z continues from the last save (and a Z
// pressed once too often at the death message starts nothing).
void afterRulesGame(TitleScreen& title) {
    readTitleProfiles(title);
    if (gameEndedByRules()) {
        title.titleState = TitleMainMenu;
        title.menuItem = TitleLoad;
    }
}

// Returns false when a new game was run: the tick then skips the panel.
bool profileSelectTick(TitleScreen& title) {
    if (newlyPressed(KeyUp)) {
        title.profileIndex = title.profileIndex == 0 ? TitleProfileCount - 1 : title.profileIndex - 1;
        playSound(SoundCursor);
    }
    if (newlyPressed(KeyDown)) {
        title.profileIndex = title.profileIndex == TitleProfileCount - 1 ? 0 : title.profileIndex + 1;
        playSound(SoundCursor);
    }
    if (newlyPressed(KeyAction)) {
        title.titleState = TitleMainMenu;
        playSound(SoundPage);
    }
    if (newlyPressed(KeyJump)) {
        const ProfileRecord& chosen = title.profiles[title.profileIndex];
        // The highlighted profile is the one the game saves to, also for a
        // new game.
        setNextProfileSlot(title.profileIndex);
        bool newGame = title.menuItem == TitleNewGame || chosen.present == 0;
        if (newGame)
            playSound(SoundNewGame);
        gameRunner(newGame ? nullptr : &chosen);
        if (gameRulesOn())
            afterRulesGame(title);
        return !newGame;
    }
    return true;
}

void drawLifeBar(int32_t life, int32_t maxLife) {
    drawRect(SurfaceTextBox, Rect{48, 80, 128, 96}, 122, 49);
    if (maxLife == 0)
        return;
    // Computed wide so that no pair of values overflows; a bar wider than the
    // sheet stops at its edge, as the copy clips there.
    long long filled = (long long)life * LifeBarWidth / maxLife;
    BITMAP* sheet = surface(SurfaceTextBox);
    if (sheet != nullptr && filled > sheet->w)
        filled = sheet->w;
    drawRectInsideSheet(SurfaceTextBox, 0, 48, filled, 64, 122, 49);
}

void drawWeaponIcons(const ProfileRecord& profile) {
    int drawn = 0;
    for (int slot = 0; slot < WeaponSlotCount; ++slot) {
        long long id = profile.weapons[slot].weaponId;
        if (id == 0)
            continue;
        drawRectInsideSheet(SurfaceArmsImage, WeaponIconSize * id, 0, WeaponIconSize * id + WeaponIconSize,
                            WeaponIconSize, 245 + WeaponIconStep * drawn, 34);
        ++drawn;
    }
}

void drawProfileDetails(const ProfileRecord& profile) {
    long long appearance = profileFlagByte(profile, ProfileAppearanceByte);
    long long icon = profileFlagByte(profile, ProfileIconByte);
    int32_t maxLife = int16_t(profile.maxLife);
    drawRectInsideSheet(SurfaceMyChar, 0, 32 + 64 * appearance, 32, 64 + 64 * appearance, 88, 30);
    drawRectInsideSheet(SurfaceTextBox, 32 * icon, 288, 32 * icon + 32, 320, 208, 32);
    drawLifeBar(profile.life, maxLife);
    drawNumberRight(168, 30, profile.life);
    drawText("/", 168, 29);
    drawNumber(177, 30, maxLife);
    drawRect(SurfaceTextBox, Rect{112, 96, 128, 112}, 124, 29);
    drawWeaponIcons(profile);
}

}  // namespace

void setTitleGameRunner(TitleGameRunner runner) {
    gameRunner = runner != nullptr ? runner : runGame;
}

void readTitleProfiles(TitleScreen& title) {
    for (int i = 0; i < TitleProfileCount; ++i)
        readProfile(title.profiles[i], profilePath(i));
}

void drawProfilePanel(const TitleScreen& title) {
    drawRect(SurfaceTitle, Rect{480, 0, 640, 128}, 146, 210);
    drawRect(SurfaceTitle, CursorRect, 154, 220 + 38 * title.profileIndex);
    drawRect(SurfaceTextBox, Rect{0, 0, 488, 32}, 76, 16);
    drawRect(SurfaceTextBox, Rect{0, 16, 488, 48}, 76, 48);
    const ProfileRecord& profile = title.profiles[title.profileIndex];
    if (profile.present == 0)
        drawRect(SurfaceTextBox, Rect{288, 160, 352, 192}, 288, 32);
    else
        drawProfileDetails(profile);
}

void runTitleTick(TitleScreen& title) {
    pollGameInput();
    // Without a newly pressed key the tick changes nothing, and while the
    // screen still shows this screen's last frame, drawing it again would
    // not change a pixel.
    if (gameKeys().pressed == 0 && title.shownFrame != 0 && title.shownFrame == presentedFrameNumber())
        return;
    const uint32_t before = presentedFrameNumber();
    clearBackBuffer();
    if (newlyPressed(KeyEscape))
        title.quit = true;
    drawTitlePicture(title);
    // The page as it was at the start of the tick decides; a change made
    // here shows from the next tick.
    if (title.titleState == TitleMainMenu) {
        mainMenuTick(title);
    } else if (profileSelectTick(title)) {
        drawProfilePanel(title);
    }
    // A game run from the page presented its own frames and left its last
    // one in the buffer, and a key's change shows only from the next tick:
    // after either, the next tick draws the screen afresh.
    const bool current = presentedFrameNumber() == before && gameKeys().pressed == 0;
    presentFrame();
    title.shownFrame = current ? presentedFrameNumber() : 0;
}

int titleScreen() {
    playSong();
    TitleScreen title;
    readTitleProfiles(title);
    logicTicks = 0;
    secondTicks = 0;
    // One pass: every pending tick is run and drawn, then a sleep until the
    // next one.
    while (!title.quit && closeRequested == 0) {
        passWorldGate();
        while (logicTicks > 0) {
            runTitleTick(title);
            --logicTicks;
        }
        waitForLogicTick();
    }
    closeRequested = 1;
    wakeTimerWaiters();
    return 0;
}
