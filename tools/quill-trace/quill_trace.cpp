// quill-trace: runs the real entity update (tile collision, behaviour,
// player interaction, in the game's order) headless on a stage of the game,
// so an author can see how a kind behaves without playing. One line per
// entity per tick, after that tick's update, then the sounds, spawns and
// events of the tick.
#include <allegro.h>
#include <loadpng.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "entity/entity.h"
#include "entity/entity_table.h"
#include "player/player.h"
#include "runtime/trace_hooks.h"
#include "script/tsc.h"
#include "stage/stage_load.h"
#include "stage/stage_table.h"

namespace {

const char* const Usage =
    "usage: quill-trace --stage N (--kind K --tile X,Y | --all) [options]\n"
    "  --stage N        the stage of the game's table to load\n"
    "  --kind K         the kind to trace (0-360), placed at --tile X,Y\n"
    "  --tile X,Y       the placement's tile\n"
    "  --direction D    its direction (default 0, facing left)\n"
    "  --state S        its starting state (default 0)\n"
    "  --xvel V         its starting speeds, units per tick, -1000000 to\n"
    "                   1000000 (default 0)\n"
    "  --yvel V\n"
    "  --player X,Y     a standing player at this tile (default: no player)\n"
    "  --ticks T        ticks to run (default 60)\n"
    "  --seed S         seed of the random generator (default 1)\n"
    "  --all            print every entity, not only the traced one\n"
    "  --game DIR       the game folder (default: game)\n";

const int32_t ListCapacity = 400;
// Far beyond any routine's speeds, and far from overflowing a position.
const long MaxSpeed = 1000000;

struct Options {
    int stage = -1;
    int kind = -1;
    bool hasTile = false;
    int tileX = 0, tileY = 0;
    int direction = 0;
    int state = 0;
    int xVel = 0, yVel = 0;
    bool hasPlayer = false;
    int playerX = 0, playerY = 0;
    int ticks = 60;
    unsigned seed = 1;
    bool all = false;
    std::string game = "game";
};

int usageError(const std::string& problem) {
    std::fprintf(stderr, "quill-trace: %s\n%s", problem.c_str(), Usage);
    return 2;
}

// errno is cleared because strtol only sets it on overflow. `end` rejects text with no digits, and
// `*end` rejects trailing characters, so "12x" fails. The range check runs before the narrowing to
// int.
bool parseInt(const char* text, long low, long high, int& out) {
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high)
        return false;
    out = int(value);
    return true;
}

// The text is split at the first comma, so "3,4,5" fails: the second half "4,5" stops at a comma.
// Both halves must be 0 to 65535.
bool parsePair(const char* text, int& x, int& y) {
    const char* comma = std::strchr(text, ',');
    if (!comma)
        return false;
    const std::string first(text, comma);
    return parseInt(first.c_str(), 0, 65535, x) && parseInt(comma + 1, 0, 65535, y);
}

// Fills `o` from the arguments; an empty string when they are good, else
// the problem.
std::string parseOptions(int argc, char** argv, Options& o) {
    // --all is the only flag without a value. Every other option takes the next argument, even one
    // that starts with "--".
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--all") {
            o.all = true;
            continue;
        }
        if (i + 1 >= argc)
            return name.rfind("--", 0) == 0 ? name + " needs a value" : "unexpected " + name;
        const char* value = argv[++i];
        bool good = true;
        int seed = 0;
        if (name == "--stage")
            good = parseInt(value, 0, INT_MAX, o.stage);
        else if (name == "--kind")
            good = parseInt(value, 0, EntityKindCount - 1, o.kind);
        else if (name == "--tile")
            good = o.hasTile = parsePair(value, o.tileX, o.tileY);
        else if (name == "--direction")
            good = parseInt(value, INT_MIN, INT_MAX, o.direction);
        else if (name == "--state")
            good = parseInt(value, INT_MIN, INT_MAX, o.state);
        else if (name == "--xvel")
            good = parseInt(value, -MaxSpeed, MaxSpeed, o.xVel);
        else if (name == "--yvel")
            good = parseInt(value, -MaxSpeed, MaxSpeed, o.yVel);
        else if (name == "--player")
            good = o.hasPlayer = parsePair(value, o.playerX, o.playerY);
        else if (name == "--ticks")
            good = parseInt(value, 0, 1000000, o.ticks);
        else if (name == "--seed") {
            // parseInt writes an int, so the seed is read into one first and then converted to
            // unsigned.
            good = parseInt(value, 0, INT_MAX, seed);
            o.seed = unsigned(seed);
        }
        else if (name == "--game")
            o.game = value;
        else
            return "unknown option " + name;
        if (!good)
            return "bad value for " + name + ": " + value;
    }
    if (o.stage < 0)
        return "--stage is required";
    // --kind and --all may be given together. Then the traced entity is placed and every entity is
    // printed.
    if (o.kind < 0 && !o.all)
        return "give --kind (with --tile) or --all";
    if (o.kind >= 0 && !o.hasTile)
        return "--kind needs --tile X,Y";
    if (o.kind < 0 && o.hasTile)
        return "--tile needs --kind";
    return "";
}

// What the hooks heard in the current tick, and the creation numbers.
struct Trace {
    // Addresses can be reused after an entity is removed. A later spawn at the same address takes
    // over the entry, so only the newest entity there keeps its number.
    std::map<const Entity*, int> numbers;  // the latest entity at each address
    int nextNumber = 0;
    std::vector<std::string> tickLines;
};

Trace trace;

void onSpawn(const Entity& e, int32_t layer) {
    // Numbers count from 0 in spawn order. The hooks are installed before loadStage, so the
    // stage's own placements are numbered first and the traced entity comes after them.
    const int number = trace.nextNumber++;
    trace.numbers[&e] = number;
    char line[160];
    std::snprintf(line, sizeof line, "  spawn #%d kind %d list %d x %d y %d", number, e.kind, layer,
                  e.x, e.y);
    trace.tickLines.push_back(line);
}

void onSound(int32_t n) {
    trace.tickLines.push_back("  sound " + std::to_string(n));
}

void onEvent(int32_t n) {
    trace.tickLines.push_back("  event " + std::to_string(n));
}

// condition and hitFlags print in hex, and src prints as left, top, right, bottom.
void printEntity(int tick, int number, const Entity& e) {
    std::printf(
        "tick %d #%d kind %d x %d y %d xVel %d yVel %d state %d actWait %d animFrame %d "
        "direction %d condition 0x%x hit 0x%x src %d,%d,%d,%d\n",
        tick, number, e.kind, e.x, e.y, e.xVel, e.yVel, e.state, e.actWait, e.animFrame,
        e.direction, unsigned(e.condition), unsigned(e.hitFlags), e.src.left, e.src.top,
        e.src.right, e.src.bottom);
}

// Prints the traced entity (or every entity) in list order.
void printTick(int tick, const Entity* traced, bool all) {
    for (EntityLayer layer = 0; layer < EntityLayerCount; ++layer) {
        for (const Entity& e : entityList(layer)) {
            if (!all && &e != traced)
                continue;
            auto found = trace.numbers.find(&e);
            // An entity that no hook has seen spawn prints as #-1.
            printEntity(tick, found == trace.numbers.end() ? -1 : found->second, e);
        }
    }
    // The sounds, spawns and events heard during the update print after all the entity lines of
    // that tick, and then they are cleared for the next tick.
    for (const std::string& line : trace.tickLines)
        std::printf("%s\n", line.c_str());
    trace.tickLines.clear();
}

int32_t tileCentre(int tile) {
    // Shifting by 13 multiplies by 8192; the conversion to unsigned keeps the shift defined. Tile
    // 2 becomes 16384.
    return int32_t(uint32_t(tile) << 13);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    const std::string problem = parseOptions(argc, argv, o);
    if (!problem.empty())
        return usageError(problem);
    // After this, any relative path opened is taken from inside the game folder.
    if (chdir(o.game.c_str()) != 0) {
        std::fprintf(stderr, "quill-trace: cannot open the game folder %s\n", o.game.c_str());
        return 1;
    }
    // SYSTEM_NONE starts Allegro without a system driver, so no window is opened.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    set_color_depth(24);
    register_png_file_type();

    loadStageTable();
    // The stage number can only be checked once the table has loaded and its size is known.
    if (o.stage >= stageCount()) {
        std::fprintf(stderr, "quill-trace: no stage %d (the table has %d)\n", o.stage, stageCount());
        return 2;
    }
    loadEntityTable(ListCapacity);
    loadCommonScripts();
    TraceHooks hooks;
    hooks.entitySpawned = onSpawn;
    hooks.soundPlayed = onSound;
    hooks.eventStarted = onEvent;
    setTraceHooks(hooks);
    loadStage(o.stage);
    trace.tickLines.clear();  // the stage's own placements are not news

    Player player;
    if (o.hasPlayer) {
        player.x = tileCentre(o.playerX);
        player.y = tileCentre(o.playerY);
        // The player starts standing. Without --player, no current player is set at all.
        player.hitFlags = HitGround;
        setCurrentPlayer(&player);
    }
    std::srand(o.seed);

    const Entity* traced = nullptr;
    if (o.kind >= 0) {
        spawnEntityFull(o.kind, tileCentre(o.tileX), tileCentre(o.tileY), o.xVel, o.yVel,
                        o.direction, 0, 0, 0, o.state);
        // Success is told only by the spawn hook having added a line. When no line appears,
        // nothing was placed.
        if (trace.tickLines.empty()) {
            std::fprintf(stderr, "quill-trace: list 0 is full; kind %d was not placed\n", o.kind);
            return 1;
        }
        // The new entity is taken to be the last one in list 0.
        traced = &entityList(0).back();
        trace.tickLines.clear();
    }

    bool tracedRemoved = false;
    // With --ticks 0 the loop never runs and nothing is printed.
    for (int tick = 1; tick <= o.ticks; ++tick) {
        // A killed entity was printed once with condition 0; the update
        // removes it now.
        const bool tracedDies = traced && traced->condition == 0;
        updateEntities();
        if (tracedDies) {
            traced = nullptr;
            tracedRemoved = true;
        }
        // Without --all the run ends once the traced entity is gone. If it is killed in tick 5,
        // tick 5 prints it with condition 0, and tick 6 removes it and stops before printing.
        if (tracedRemoved && !o.all)
            break;
        printTick(tick, traced, o.all);
    }
    std::fflush(stdout);
    // The player is a local variable of main, so its address is taken back from the game before
    // main returns.
    setTraceHooks(TraceHooks());
    setCurrentPlayer(nullptr);
    return 0;
}
