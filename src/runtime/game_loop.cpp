// The game loop: runGame, gameTick and drawFrame.
//
// The timer thread counts logic ticks into logicTicks; the loop runs them in a
// fixed order and drops backlog rather than running faster, so the game slows
// down under load instead of spiralling.
#include "runtime/game_loop.h"

#include <allegro.h>

#include "editor/debug_overlay.h"
#include "gfx/background.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "input_audio/input.h"
#include "runtime/log.h"
#include "runtime/timing.h"
#include "stage/stage_load.h"
#include "stage/stage_map.h"

namespace {

const int32_t MaxPendingTicks = 10;

}  // namespace

bool runPendingTicks(void (*tick)()) {
    bool quit = false;
    while (logicTicks > 0) {
        // Escape seen by the previous tick's poll; the pending ticks still run.
        if ((gameKeys().pressed & KeyEscape) && escapeCooldown == 0)
            quit = true;
        tick();
        ++ticksThisSecond;
        if (--logicTicks > MaxPendingTicks) {
            logMessage("Can't keep up! (gameMain)");
            logicTicks = 1;
            break;
        }
    }
    return quit;
}

bool frameDue() {
    return logicTicks <= 2;
}

void updateTicksPerSecond() {
    while (secondTicks > 0) {
        ticksPerSecond = ticksThisSecond;
        ticksThisSecond = 0;
        --secondTicks;
    }
}

void gameTick() {
    pollGameInput();
    updateCamera();
    if (frameDue())
        drawFrame();
    pollEntryKeys();
    if (escapeCooldown > 0)
        --escapeCooldown;
    selectWorldSlot();
}

void drawFrame() {
    clearBackBuffer();
    drawBackground();
    advanceTileAnimation();
    drawMapLayer(0);
    drawMapLayer(1);
    // The entities and the player are drawn between the two pairs of layers.
    drawMapLayer(2);
    drawMapLayer(3);
    // The HUD and the message box go here.
    drawDebugOverlay();
    presentFrame();
}

int runGame() {
    // 2. A new game begins in stage 15.
    loadStage(15);
    setGameMode(PlayerControl);
    logicTicks = 0;
    secondTicks = 0;
    bool quit = false;
    while (closeRequested == 0 && !quit) {
        quit = runPendingTicks(gameTick);
        rest(1);
        updateTicksPerSecond();
    }
    return 0;
}
