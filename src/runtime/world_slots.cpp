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
#include <vector>

#include "editor/debug_overlay.h"
#include "gfx/draw.h"
#include "editor/editor_state.h"
#include "input_audio/input.h"
#include "runtime/file_io.h"
#include "runtime/log.h"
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

// The tileset name of the current stage's entry; "" when there is none.
std::string currentTileset() {
    int n = currentStage();
    if (n < 0 || n >= stageCount())
        return "";
    const StageEntry& entry = stageEntry(n);
    return fieldText(entry.tileset, sizeof entry.tileset);
}

// The saved layers over the reloaded map, unless it changed size meanwhile.
void restoreLayers(const WorldSnapshot& s) {
    if (s.layerCopies[0] == nullptr)
        return;
    if (mapWidth() == s.layerWidth && mapHeight() == s.layerHeight) {
        for (int k = 0; k < MapLayerCount; ++k)
            replaceLayer(k, s.layerCopies[k].get());
        return;
    }
    logMessagef("Stage %d is now %d x %d tiles: the world's layers as it left them (%d x %d) "
                "were not put back",
                int(s.stage), int(mapWidth()), int(mapHeight()), int(s.layerWidth),
                int(s.layerHeight));
}

// True when the saved tile types differ from their tileset's file: changes
// made in attribute mode, which only the snapshot holds.
bool tileTypesChanged(const WorldSnapshot& s) {
    uint8_t onDisk[AttributeCount] = {};
    std::vector<uint8_t> bytes;
    if (!isSafeStageName(s.tileset) ||
        !readWholeFile("data/Stage/" + s.tileset + ".pxa", bytes))
        return true;
    decodeAttributes(bytes.data(), bytes.size(), onDisk);
    return std::memcmp(onDisk, s.attributes, AttributeCount) != 0;
}

// The saved tile types over the reloaded ones, unless the stage uses another
// tileset now (another world chose one): then changed ones are left out and
// the log says so.
void restoreAttributes(const WorldSnapshot& s) {
    std::string tileset = currentTileset();
    if (tileset == s.tileset) {
        for (size_t t = 0; t < AttributeCount; ++t)
            setAttribute(int(t), s.attributes[t]);
    } else if (tileTypesChanged(s)) {
        logMessagef("Stage %d now uses the tileset %s: the world's unsaved tile types for %s "
                    "were left out",
                    int(s.stage), tileset.c_str(), s.tileset.c_str());
    }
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
    for (size_t t = 0; t < AttributeCount; ++t)
        s.attributes[t] = uint8_t(attributeOf(int(t)));
    s.tileset = currentTileset();
    for (EntityLayer k = 0; k < 4; ++k)
        copyEntityList(entityList(k), s.entityLists[k]);
    s.bullets = bulletPool();
    std::memcpy(s.flags, flagBytes(), FlagBytes);
    s.guiScreen = gui_get_screen();
    saveEditorWorld(s.editors);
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
        restoreLayers(s);
        restoreAttributes(s);
    }
    restoreEditorWorld(s.editors, s.stage);
    for (EntityLayer k = 0; k < 4; ++k) {
        copyEntityList(s.entityLists[k], entityList(k));
        s.entityLists[k].clear();
    }
    // After the stage load, which empties the pool. The entities were copied
    // into other addresses: no damage number adds to its old entity's again.
    bulletPool() = s.bullets;
    for (DamageNumber& n : bulletPool().numbers)
        n.source = nullptr;
    loadFlags(s.flags);
    gui_set_screen(s.guiScreen);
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
