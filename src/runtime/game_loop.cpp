// The game loop: runGame, gameTick and drawFrame.
//
// The timer thread counts logic ticks into logicTicks; the loop runs them in a
// fixed order and drops backlog rather than running faster, so the game slows
// down under load instead of spiralling.
#include "runtime/game_loop.h"

#include <allegro.h>

#include <vector>

#include "editor/debug_menu.h"
#include "editor/debug_overlay.h"
#include "editor/entity_editor.h"
#include "editor/map_editor.h"
#include "entity/bullets.h"
#include "entity/entity.h"
#include "gfx/background.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "input_audio/input.h"
#include "input_audio/music.h"
#include "player/player.h"
#include "runtime/log.h"
#include "runtime/settings.h"
#include "runtime/timing.h"
#include "runtime/world_slots.h"
#include "script/flags.h"
#include "script/message_box.h"
#include "script/script_run.h"
#include "stage/stage_load.h"
#include "stage/stage_map.h"

namespace {

const int32_t MaxPendingTicks = 10;
const int32_t NewGameStage = 15;
const int32_t NewGameEvent = 200;
const int ScriptEscaped = 2;

int32_t pendingProfileSlot = -1;
bool lastGameLeftByRules = false;

// Clips drawing on the back buffer to (0, 0)-(right, bottom); negative values
// remove the limit.
void limitDrawing(int right, int bottom) {
    BITMAP* target = backBuffer();
    if (target == nullptr)
        return;
    if (right < 0 || bottom < 0)
        set_clip_rect(target, 0, 0, target->w - 1, target->h - 1);
    else
        set_clip_rect(target, 0, 0, right - 1, bottom - 1);
}

// Player-map collision, the entities and the bullets, then the player's own
// movement and weapons; all stop while the world is frozen.
void moveWorld() {
    if (gameMode() & WorldFrozen)
        return;
    Player* player = currentPlayer();
    if (player != nullptr)
        player->collideWithMap();
    updateEntities();
    updateBullets();
    if (player != nullptr) {
        player->step((gameMode() & PlayerControl) != 0);
        player->tickRules();
        player->useWeapons();
    }
}

// The development tools a newly pressed key opens, each running to its end
// inside the tick. They may leave their own drawing on the screen, so the
// next frame is presented whole.
void openEntryTools() {
    if (gameKeys().pressed & KeyDebugMenu) {
        openDebugMenu();
        forgetPresentedFrame();
    }
    if (gameKeys().pressed & KeyMapEditor) {
        runMapEditor();
        forgetPresentedFrame();
    }
    if (gameKeys().pressed & KeyEntityEditor) {
        runEntityEditor();
        forgetPresentedFrame();
    }
}

// The player of a game starting from profile, or of a new game. The stage
// loads first, so its placements that depend on flags see the flags held
// before; only the player takes the profile's flags. With the game rules a
// saved game goes on with the song of the place it was saved in, not the
// title's.
Player* startGame(const ProfileRecord* profile) {
    // An event left running by the game before (ended with Escape) belongs
    // to a script that the stage load replaces: nothing of it carries over.
    resetScriptState();
    closeMessageBox();
    if (profile != nullptr) {
        loadStage(profile->stage);
        if (gameRulesOn()) {
            setSong(profile->song);
            playSong();
        }
        return new Player(*profile);
    }
    clearAllFlags();
    loadStage(NewGameStage);
    // The opening event starts before the player exists.
    startEvent(NewGameEvent);
    return new Player();
}

// The debug panel, the world-slot icons and the present. While the panel
// stays put, the present searches for changes only where the game view, the
// panel's numbers and the icons lie, and the panel image is drawn only
// there: the screen already shows the rest of it.
void drawPanelAndPresent() {
    std::vector<FrameArea> areas;
    const uint64_t layout = debugPanelChangingAreas(&areas);
    FrameArea icons = {};
    worldSlotIconsArea(&icons.left, &icons.top, &icons.right, &icons.bottom);
    areas.push_back(icons);
    if (presentKeepsOutside(layout))
        drawDebugOverlayWithin(areas.data(), int(areas.size()));
    else
        drawDebugOverlay();
    drawWorldSlotIcons();
    presentFrameWithin(areas.data(), int(areas.size()), layout);
}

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

void requestGameEnd() {
    // Kept in the player record, so the request stays with its own world.
    if (Player* player = currentPlayer())
        player->leaving = 1;
}

bool gameEndRequested() {
    const Player* player = currentPlayer();
    return player != nullptr && player->leaving != 0;
}

bool gameEndedByRules() {
    return lastGameLeftByRules;
}

void setNextProfileSlot(int32_t slot) {
    pendingProfileSlot = slot;
}

int32_t nextProfileSlot() {
    return pendingProfileSlot;
}

void gameTick() {
    pollGameInput();
    updateCamera();
    // With the game rules an event that halts at "<ESC" ends the game.
    if (runScript() == ScriptEscaped && gameRulesOn())
        requestGameEnd();
    moveWorld();
    if (frameDue())
        drawFrame();
    pollEntryKeys();
    openEntryTools();
    if (escapeCooldown > 0)
        --escapeCooldown;
    selectWorldSlot();
}

void drawFrame() {
    // The panel takes its slide step before the world is drawn, so that the
    // area it leaves visible is known; nothing drawn before the panel
    // depends on its offset.
    slideDebugPanel();
    // The world is drawn only where the debug panel will leave it visible,
    // and only there is the buffer cleared: the panel covers the rest. A
    // background without holes covers all of it.
    int visibleRight = 0, visibleBottom = 0;
    visibleBehindPanel(&visibleRight, &visibleBottom);
    limitDrawing(visibleRight, visibleBottom);
    if (!backgroundCoversBuffer())
        clearBackBuffer();
    drawBackground();
    advanceTileAnimation();
    drawBackLayers();
    drawEntities();
    drawBullets();
    Player* player = currentPlayer();
    if (player != nullptr)
        player->draw((gameMode() & PlayerControl) != 0);
    drawFrontLayers();
    drawInspectMarks();
    drawDamageNumbers();
    limitDrawing(-1, -1);
    if (player != nullptr) {
        player->drawHud();
        drawDamageNumber(*player);
    }
    drawMessageBox();
    drawPanelAndPresent();
}

int runGame(const ProfileRecord* profile) {
    setCurrentPlayer(nullptr);
    Player* player = startGame(profile);
    player->profileSlot = pendingProfileSlot;
    setCurrentPlayer(player);
    player->focusCamera(16);

    setGameMode(PlayerControl);
    logicTicks = 0;
    secondTicks = 0;
    bool quit = false;
    while (closeRequested == 0 && !quit) {
        passWorldGate();
        quit = runPendingTicks(gameTick) || player->leaving != 0;
        waitForLogicTick();
        updateTicksPerSecond();
    }
    // Read by the title screen right after this returns, before any switch.
    lastGameLeftByRules = player->leaving != 0;
    delete player;
    clearEntities();
    setCurrentPlayer(nullptr);
    return 0;
}
