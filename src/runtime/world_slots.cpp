// World slots: six world threads, the gate that runs one of them at a time,
// and the snapshots that give each world its own stage, player, entities and
// flags.
#include "runtime/world_slots.h"

#include <allegro.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "editor/debug_overlay.h"
#include "gfx/draw.h"
#include "editor/editor_state.h"
#include "input_audio/input.h"
#include "runtime/timing.h"
#include "runtime/title_screen.h"
#include "stage/stage_load.h"
#include "stage/stage_map.h"
#include "stage/stage_table.h"

namespace {

// Who may run. Guarded by its mutex; allocated once and never destroyed, so a
// process exit with parked worlds never waits on a destroyed condition.
struct Gate {
    std::mutex lock;
    std::condition_variable changed;
    int running = -1;     // the slot allowed to run
    int passesLeft = 0;   // gates the running world may still pass; -1: no limit
    bool parked[WorldSlotCount] = {};
    bool finished[WorldSlotCount] = {};
};

Gate& gate() {
    static Gate* shared = new Gate();
    return *shared;
}

struct WorldSlot {
    std::thread thread;
    WorldSnapshot snapshot;
};

struct Worlds {
    WorldBody body = titleScreen;
    std::unique_ptr<WorldSlot> slots[WorldSlotCount];
};

// Never destroyed: a fatal error ends the process from any thread while the
// world threads still exist, and destroying a thread object that was not
// joined would abort that exit.
Worlds& worlds = *new Worlds();

thread_local int thisWorld = -1;

// The slot the main thread last let run, for its sleep between switches.
std::atomic<int> resumedSlot{-1};

bool switchWanted() {
    return selectedSlot() != resumedSlot;
}

void worldThread(int slot) {
    thisWorld = slot;
    // A new world waits here until it is first resumed.
    passWorldGate();
    worlds.body();
    Gate& g = gate();
    std::lock_guard<std::mutex> hold(g.lock);
    g.finished[slot] = true;
    g.changed.notify_all();
}

bool runningWorldStopped(Gate& g) {
    return g.running < 0 || g.parked[g.running] || g.finished[g.running];
}

bool isValidSlot(int slot) {
    return slot >= 0 && slot < WorldSlotCount && worlds.slots[slot] != nullptr;
}

}  // namespace

void saveSnapshot(WorldSnapshot& s) {
    s.editorMode = editorMode();
    s.panelX = panelX();
    s.panelTargetX = panelTargetX();
    s.ownPlayer = currentPlayer();
    if (s.ownPlayer != nullptr)
        s.player = *s.ownPlayer;
    s.stage = currentStage();
    s.layerWidth = mapWidth();
    s.layerHeight = mapHeight();
    bool mapLoaded = mapWidth() > 0 && mapHeight() > 0;
    for (int k = 0; k < MapLayerCount; ++k) {
        s.layerCopies[k].reset();
        if (mapLoaded)
            s.layerCopies[k].reset(copyLayer(k));
    }
    for (EntityLayer k = 0; k < 4; ++k)
        copyEntityList(entityList(k), s.entityLists[k]);
    std::memcpy(s.flags, flagBytes(), FlagBytes);
}

void restoreSnapshot(WorldSnapshot& s) {
    setEditorMode(s.editorMode);
    setPanelX(s.panelX);
    setPanelTarget(s.panelTargetX);
    // Each world keeps its own player record, so a game ended in another
    // world never takes this world's player away.
    setCurrentPlayer(s.ownPlayer);
    if (s.ownPlayer != nullptr)
        *s.ownPlayer = s.player;
    if (s.stage >= 0) {
        loadStage(s.stage);
        // A map saved meanwhile with another size keeps what the load read.
        if (mapWidth() == s.layerWidth && mapHeight() == s.layerHeight) {
            for (int k = 0; k < MapLayerCount; ++k)
                replaceLayer(k, s.layerCopies[k].get());
        }
    }
    for (EntityLayer k = 0; k < 4; ++k) {
        copyEntityList(s.entityLists[k], entityList(k));
        s.entityLists[k].clear();
    }
    loadFlags(s.flags);
}

void passWorldGate() {
    if (thisWorld < 0)
        return;
    Gate& g = gate();
    std::unique_lock<std::mutex> hold(g.lock);
    while (g.running != thisWorld || g.passesLeft == 0) {
        if (!g.parked[thisWorld]) {
            g.parked[thisWorld] = true;
            g.changed.notify_all();
        }
        g.changed.wait(hold);
    }
    g.parked[thisWorld] = false;
    if (g.passesLeft > 0)
        --g.passesLeft;
}

int worldGateYieldProc(int msg, DIALOG* d, int c) {
    if (msg == MSG_IDLE) {
        // The dialog draws on the screen itself.
        forgetPresentedFrame();
        passWorldGate();
        if (closeRequested != 0)
            return D_CLOSE;
    }
    return d_yield_proc(msg, d, c);
}

int currentWorldSlot() {
    return thisWorld;
}

void setWorldBody(WorldBody body) {
    worlds.body = body;
}

void createWorldSlots() {
    Gate& g = gate();
    {
        std::lock_guard<std::mutex> hold(g.lock);
        g.running = -1;
        g.passesLeft = 0;
        for (int slot = 0; slot < WorldSlotCount; ++slot) {
            g.parked[slot] = false;
            g.finished[slot] = false;
        }
    }
    for (int slot = 0; slot < WorldSlotCount; ++slot) {
        worlds.slots[slot].reset(new WorldSlot());
        worlds.slots[slot]->thread = std::thread(worldThread, slot);
        saveSnapshot(worlds.slots[slot]->snapshot);
    }
}

void resumeWorld(int slot, int passes) {
    Gate& g = gate();
    std::lock_guard<std::mutex> hold(g.lock);
    g.running = slot;
    resumedSlot = slot;
    g.passesLeft = passes;
    // Cleared here so that a wait right after this sees the world run first.
    g.parked[slot] = false;
    g.changed.notify_all();
}

void waitForRunningWorld() {
    Gate& g = gate();
    std::unique_lock<std::mutex> hold(g.lock);
    g.changed.wait(hold, [&g] { return runningWorldStopped(g); });
}

void suspendRunningWorld() {
    Gate& g = gate();
    std::unique_lock<std::mutex> hold(g.lock);
    g.passesLeft = 0;
    g.changed.wait(hold, [&g] { return runningWorldStopped(g); });
}

bool switchToSelectedSlot(int passes) {
    int arriving = selectedSlot();
    int leaving = runningWorldSlot();
    if (arriving == leaving || !isValidSlot(arriving) || !isValidSlot(leaving))
        return false;
    suspendRunningWorld();
    saveSnapshot(worlds.slots[leaving]->snapshot);
    restoreSnapshot(worlds.slots[arriving]->snapshot);
    resumeWorld(arriving, passes);
    if (passes >= 0)
        waitForRunningWorld();
    return true;
}

void runWorldSlots() {
    createWorldSlots();
    resumeWorld(0, -1);
    while (closeRequested == 0) {
        switchToSelectedSlot(-1);
        // The selection changes inside a world's tick, so the next timer
        // count wakes this loop soon enough.
        waitForTimers(switchWanted);
    }
    // The running world leaves its loops on its own; it gets six 10 ms rests,
    // and is parked if it is still inside one, so that the shutdown that
    // follows never runs beside it.
    int slot = runningWorldSlot();
    for (int i = 0; i < 6 && !worldFinished(slot); ++i)
        rest(10);
    suspendRunningWorld();
    for (int s = 0; s < WorldSlotCount; ++s) {
        if (worldFinished(s))
            worlds.slots[s]->thread.join();
        else
            worlds.slots[s]->thread.detach();
    }
}

void endWorldSlots() {
    for (int slot = 0; slot < WorldSlotCount; ++slot) {
        if (worlds.slots[slot] == nullptr)
            continue;
        if (!worldFinished(slot)) {
            resumeWorld(slot, -1);
            Gate& g = gate();
            std::unique_lock<std::mutex> hold(g.lock);
            g.changed.wait(hold, [&g, slot] { return g.finished[slot]; });
        }
        if (worlds.slots[slot]->thread.joinable())
            worlds.slots[slot]->thread.join();
        worlds.slots[slot].reset();
    }
    Gate& g = gate();
    std::lock_guard<std::mutex> hold(g.lock);
    g.running = -1;
    g.passesLeft = 0;
}

int runningWorldSlot() {
    Gate& g = gate();
    std::lock_guard<std::mutex> hold(g.lock);
    return g.running;
}

WorldSnapshot& worldSnapshot(int slot) {
    return worlds.slots[slot]->snapshot;
}

bool worldFinished(int slot) {
    Gate& g = gate();
    std::lock_guard<std::mutex> hold(g.lock);
    return slot >= 0 && slot < WorldSlotCount && g.finished[slot];
}
