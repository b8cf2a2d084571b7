// The title screen: new game or one of three profiles, and the game run from
// it. Every world thread starts here; Escape here ends the program.
#pragma once

#include <cstdint>

#include "runtime/profile.h"

enum TitlePage : int32_t {
    TitleMainMenu = 0,
    TitleProfileSelect = 1,
};

enum TitleMenuItem : int32_t {
    TitleNewGame = 0,
    TitleLoad = 1,
};

const int TitleProfileCount = 3;

// One title screen's state; it lasts as long as the screen, so a game played
// from it comes back to the same page and cursors.
struct TitleScreen {
    int32_t titleState = TitleMainMenu;  // TitlePage
    int32_t menuItem = TitleNewGame;     // TitleMenuItem
    int32_t profileIndex = 0;            // 0-2
    ProfileRecord profiles[TitleProfileCount];
    bool quit = false;                   // Escape was pressed
    // presentedFrameNumber() after the last frame this screen drew whole;
    // 0 when the screen must be drawn afresh.
    uint32_t shownFrame = 0;
};

// The world thread's entry: restarts the song, reads the profiles and runs
// title ticks until Escape or closeRequested; then sets closeRequested and
// returns 0.
int titleScreen();

// Reads "prof1.dat", "prof2.dat" and "prof3.dat" into the screen's profiles.
void readTitleProfiles(TitleScreen& title);

// One title tick: input, the menu and profile page, the game started from
// them (run to its end inside the tick), drawing and presenting. A tick
// without a newly pressed key draws nothing while the screen still shows
// the frame it would draw.
void runTitleTick(TitleScreen& title);

// The profile page's panel for the highlighted profile.
void drawProfilePanel(const TitleScreen& title);

// What runs a game from the title screen: runGame, or a stand-in in tests.
using TitleGameRunner = int (*)(const ProfileRecord* profile);
void setTitleGameRunner(TitleGameRunner runner);
