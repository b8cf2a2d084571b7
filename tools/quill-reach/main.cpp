// quill-reach: where the courier can go, worked out headless with the game's
// own physics. `path` asks whether a placement can be reached from a tile;
// `traps` finds every place on a stage that can be reached through its doors
// but never left again; `route` walks a story from a new game step by step,
// following the scripts' flags, weapons and equipment.
#include <allegro.h>
#include <loadpng.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "entity/bullets.h"
#include "entity/entity.h"
#include "entity/entity_table.h"
#include "player/player.h"
#include "reach_search.h"
#include "script/flags.h"
#include "script/tsc.h"
#include "stage/stage_load.h"
#include "stage/stage_table.h"
#include "story.h"

namespace {

// Printed after every command-line complaint. main treats --game and --max-states as its own
// options only before the command word; after that they are passed to the command as ordinary
// words.
const char* const Usage =
    "usage: quill-reach [--game DIR] [--max-states N] COMMAND ...\n"
    "  path --stage N --from X,Y --event E [--flags A,B,...] [--equip BITS]\n"
    "        can the courier, resting at tile (X,Y), walk and jump to stand in\n"
    "        reach of the placement with event E and inspect it?\n"
    "  traps [STAGE ...]\n"
    "        places of each stage (default: every stage but 0) that the doors\n"
    "        lead to but from which no door can be reached\n"
    "  route FILE\n"
    "        walks a new game along the steps of FILE ('-': standard input):\n"
    "          go STAGE EVENT     walk to the placement with EVENT and inspect it\n"
    "          touch STAGE EVENT  walk until touching the placement with EVENT\n"
    "          take STAGE KIND    walk to a placed entity of KIND and pick it up\n"
    "          need weapon N | flag N | equip BITS | maxlife N | ended\n"
    "        '#' starts a comment\n";

// Positions are kept in units of 1/8192 tile, so the new game's tile (27,10) is unit position
// (221184, 81920).
const int32_t TileUnits = 8192;
// Passed to loadEntityTable before any command runs.
const int32_t ListCapacity = 400;
// The new game's start: stage 15, event 200, and the courier resting at tile (27,10). route begins
// here, and traps adds it as an extra start for stage 15 alongside the doors.
const int32_t NewGameStage = 15;
const int32_t NewGameEvent = 200;
const int32_t NewGameTileX = 27, NewGameTileY = 10;
// Ticks the placements get to settle (fall to the floor, take their first
// pose) before the courier sets out.
const int SettleTicks = 10;
// Used only in route's summary line: 1234 ticks print as 24.7 s.
const int TicksPerSecond = 50;

// By default the game folder is "game", relative to the working directory, and each search may
// visit up to 3,000,000 states. main accepts --max-states values from 1000 to INT_MAX.
struct Options {
    std::string game = "game";
    size_t maxStates = 3000000;
    std::vector<std::string> words;  // the command and its arguments
};

// Exit code 2 marks command-line problems, and main also returns 2 when the game folder or Allegro
// cannot be opened.
int usageError(const std::string& problem) {
    std::fprintf(stderr, "quill-reach: %s\n%s", problem.c_str(), Usage);
    return 2;
}

// Base 0 accepts "0x10" as sixteen and "010" as octal eight, besides decimal. The whole text must
// be consumed, an empty text is refused, and both bounds are inclusive. On failure `out` is left
// untouched.
bool parseInt(const std::string& text, long low, long high, int& out) {
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 0);
    if (errno != 0 || end == text.c_str() || *end != '\0' || value < low || value > high)
        return false;
    out = int(value);
    return true;
}

// Splits at the first comma, and each half must be 0..65535. "3,4,5" fails because "4,5" leaves
// trailing text.
bool parsePair(const std::string& text, int& x, int& y) {
    const size_t comma = text.find(',');
    return comma != std::string::npos && parseInt(text.substr(0, comma), 0, 65535, x) &&
           parseInt(text.substr(comma + 1), 0, 65535, y);
}

std::string stageName(int32_t stage) {
    return std::string(stageEntry(stage).filename);
}

// Loads the stage with the flags as they are and lets its placements settle.
void enterStage(int32_t stage) {
    setCurrentPlayer(nullptr);
    loadStage(stage);
    for (int i = 0; i < SettleTicks; ++i)
        updateEntities();
}

// Returns copies of every entity with a nonzero condition from all layers. Goals therefore test
// against a snapshot, and take and shoot change the live lists themselves.
std::vector<Entity> livingEntities() {
    std::vector<Entity> found;
    for (EntityLayer layer = 0; layer < EntityLayerCount; ++layer) {
        for (const Entity& e : entityList(layer)) {
            if (e.condition != 0)
                found.push_back(e);
        }
    }
    return found;
}

// Standing in reach of one of the entities, which must take inspection; or
// touching one of them, where `standing` is false.
GoalTest reachOf(const std::vector<Entity>& targets, bool standing) {
    // Captures the targets by value so the goal outlives the caller's vector. Only the standing
    // form needs HitGround; touching counts in mid-air.
    return [targets, standing](const Player& p) {
        if (standing && !(p.hitFlags & HitGround))
            return false;
        for (const Entity& e : targets) {
            if (touchesPlayer(e, p))
                return true;
        }
        return false;
    };
}

// Standing where a bullet of one of the weapons, fired level from the
// courier's hand at the weapon's first level, reaches one of the targets
// before a solid tile stops it.
GoalTest inShot(const std::vector<Entity>& targets, const std::set<int32_t>& weapons) {
    // The bullet line runs at hand height, 1024 units below p.y, from a muzzle 3072 units ahead
    // toward the target. Its reach is the speed of level 0 times its reach value, so speed 2048
    // and reach 20 cover 40960 units (5 tiles). Weapon ids without traits are skipped.
    return [targets, weapons](const Player& p) {
        if (!(p.hitFlags & HitGround))
            return false;
        const int32_t handAhead = 3072, handBelow = 1024;
        const int32_t y = p.y + handBelow;
        for (int32_t id : weapons) {
            const WeaponTraits* traits = weaponTraits(id);
            if (traits == nullptr)
                continue;
            const int64_t reach = int64_t(traits->levels[0].speed) * traits->levels[0].reach;
            for (const Entity& e : targets) {
                // Skips a target whose hit box lies wholly above or wholly below the bullet's band
                // of halfWidth around y.
                if (y + traits->halfWidth <= e.y - e.hitTop || y - traits->halfWidth >= e.y + e.hitBottom)
                    continue;
                // A target at exactly the courier's x counts as lying to the right.
                const int32_t side = e.x >= p.x ? 1 : -1;
                const int32_t start = p.x + side * handAhead;
                // The gap runs from the muzzle to the target's nearer box edge, taken as its wider
                // extent. A target already behind the muzzle has a negative gap, the check loop
                // below runs zero times, and it counts as hit.
                const int64_t near = int64_t(e.x) - side * int64_t(std::max(e.hitFront, e.hitBack));
                const int64_t gap = (near - start) * side;
                if (gap > reach + traits->halfLength)
                    continue;
                bool clear = true;
                // Probes every 2048 units, a quarter tile: a gap of 10000 tests offsets 0, 2048,
                // 4096, 6144 and 8192. Any solid probe blocks this weapon and target.
                for (int64_t step = 0; clear && step < gap; step += 2048)
                    clear = !bulletStopsAt(int32_t(start + side * step), y);
                if (clear)
                    return true;
            }
        }
        return false;
    };
}

// Faster than the courier runs (812 units a tick, a little more on the tick a
// key is pressed), so the bound never claims more ticks than are needed.
const int32_t RunBound = 900;

// The fewest ticks to cover the sideways distance to the nearest entity.
LowerBound towards(const std::vector<Entity>& targets) {
    // The result is whole ticks rounded down: a sideways gap of 9000 beyond the box gives 9000/900
    // = 10. With no targets it stays INT32_MAX, but both callers refuse empty target lists.
    return [targets](const CourierState& s) {
        int64_t best = INT32_MAX;
        for (const Entity& e : targets) {
            // Either side of the box, and the touch's own reach, to spare.
            const int64_t side = int64_t(e.hitFront) + e.hitBack + 1024;
            const int64_t gap = std::max<int64_t>(0, std::llabs(int64_t(s.x) - e.x) - side);
            best = std::min(best, gap / RunBound);
        }
        return int32_t(best);
    };
}

// Rounds a unit position to the nearest tile: x 12288 (1.5 tiles) gives (12288+4096)/8192 = 2.
std::string tileText(int32_t x, int32_t y) {
    return "(" + std::to_string((x + TileUnits / 2) / TileUnits) + "," +
           std::to_string((y + TileUnits / 2) / TileUnits) + ")";
}

// The way from the starts to the goal, tried with a finer grain and with
// the cells moved before the goal is called unreachable.
PathResult findWay(const std::vector<CourierState>& starts, const GoalTest& goal,
                   const LowerBound& bound, int32_t equip, size_t maxStates) {
    // The three grains are tried in order, and the first result that reaches the goal is returned
    // unchanged. Otherwise the state counts are summed and gaveUp is set if any grain gave up, so
    // the caller can say "within the state limit".
    PathResult r;
    for (const Grain& grain : {CoarseGrain, ShiftedGrain, FineGrain}) {
        SearchOptions search;
        search.equip = equip;
        search.maxStates = maxStates;
        search.grain = grain;
        const PathResult tried = searchPath(starts, goal, bound, search);
        if (tried.reached)
            return tried;
        r.gaveUp = r.gaveUp || tried.gaveUp;
        r.states += tried.states;
    }
    return r;
}

// ---- path -------------------------------------------------------------

int runPath(const Options& o) {
    // -1 means the option was not given.
    int stage = -1, fromX = -1, fromY = -1, event = -1, equip = 0;
    std::vector<int> flags;
    const std::vector<std::string>& w = o.words;
    // Every option consumes the next word as its value, so i advances twice per option. A trailing
    // option without a value is a usage error.
    for (size_t i = 1; i < w.size(); ++i) {
        if (i + 1 >= w.size())
            return usageError(w[i] + " needs a value");
        const std::string& v = w[++i];
        bool good = true;
        if (w[i - 1] == "--stage")
            good = parseInt(v, 0, stageCount() - 1, stage);
        else if (w[i - 1] == "--from")
            good = parsePair(v, fromX, fromY);
        else if (w[i - 1] == "--event")
            good = parseInt(v, INT_MIN, INT_MAX, event);
        else if (w[i - 1] == "--equip")
            good = parseInt(v, 0, INT_MAX, equip);
        else if (w[i - 1] == "--flags") {
            // Comma-separated flag numbers. An empty item such as "1,,2" fails parseInt and ends
            // the list with a usage error.
            std::stringstream list(v);
            std::string item;
            while (good && std::getline(list, item, ',')) {
                int f = 0;
                good = parseInt(item, 0, int(FlagCount) - 1, f);
                flags.push_back(f);
            }
        } else
            return usageError("unknown option " + w[i - 1]);
        if (!good)
            return usageError("bad value for " + w[i - 1] + ": " + v);
    }
    // fromY needs no check of its own, because parsePair either sets both values or fails, and a
    // failure has already returned.
    if (stage < 0 || fromX < 0 || event < 0)
        return usageError("path needs --stage, --from and --event");
    // Flags are set before enterStage so the stage loads as it would with exactly these flags.
    clearAllFlags();
    for (int f : flags)
        setFlag(uint32_t(f));
    enterStage(stage);
    std::vector<Entity> targets;
    // Only interactable entities with the event are targets. When several match, reaching any one
    // of them succeeds.
    for (const Entity& e : livingEntities()) {
        if (e.event == event && (e.bits & Interactable))
            targets.push_back(e);
    }
    if (targets.empty()) {
        std::printf("stage %d (%s) has no placement with event %d to inspect\n", stage,
                    stageName(stage).c_str(), event);
        return 1;
    }
    // One start, resting on the given tile. The goal requires standing, because inspecting happens
    // on the ground.
    PathResult r = findWay({restingAt(fromX * TileUnits, fromY * TileUnits)},
                           reachOf(targets, true), towards(targets), equip, o.maxStates);
    if (!r.reached) {
        std::printf("event %d of stage %d (%s) cannot be reached from tile (%d,%d)%s\n", event,
                    stage, stageName(stage).c_str(), fromX, fromY,
                    r.gaveUp ? " within the state limit" : "");
        return 1;
    }
    std::printf("reached event %d of stage %d (%s) from tile (%d,%d) in %d ticks, at tile %s\n",
                event, stage, stageName(stage).c_str(), fromX, fromY, int(r.ticks),
                tileText(r.at.x, r.at.y).c_str());
    return 0;
}

// ---- traps ------------------------------------------------------------

// Whether the entity is a way out: inspecting or touching it starts an
// event that can lead to another stage.
bool isWayOut(const Entity& e) {
    // An entity qualifies when it is inspectable or fires on contact and eventLeadsAway says its
    // event can leave the stage.
    return (e.bits & (Interactable | TscOnContact)) && eventLeadsAway(e.event);
}

GoalTest wayOutGoal(const std::vector<Entity>& exits) {
    // A contact exit counts on any touch, including in mid-air. An inspectable exit needs the
    // courier on the ground.
    return [exits](const Player& p) {
        for (const Entity& e : exits) {
            if (!touchesPlayer(e, p))
                continue;
            if ((e.bits & TscOnContact) || (p.hitFlags & HitGround))
                return true;
        }
        return false;
    };
}

// 0 when the stage has no trap, 1 when it has, 2 when the search gave up.
int checkStageTraps(int32_t stage, const Options& o) {
    // Builds one resting start per transfer into the stage, on its arrival tile, plus the new-game
    // start for stage 15.
    std::vector<CourierState> starts;
    for (const Transfer& t : transfersTo(stage))
        starts.push_back(restingAt(t.tileX * TileUnits, t.tileY * TileUnits));
    if (stage == NewGameStage)
        starts.push_back(restingAt(NewGameTileX * TileUnits, NewGameTileY * TileUnits));
    // Flags are cleared, so each stage is checked as it loads with no flags set.
    clearAllFlags();
    enterStage(stage);
    std::vector<Entity> exits;
    for (const Entity& e : livingEntities()) {
        if (isWayOut(e))
            exits.push_back(e);
    }
    std::printf("stage %d (%s): ", stage, stageName(stage).c_str());
    // A stage that no door leads to cannot trap the courier, so it returns 0.
    if (starts.empty()) {
        std::printf("no door leads here\n");
        return 0;
    }
    SearchOptions search;
    search.maxStates = o.maxStates;
    const GoalTest goal = wayOutGoal(exits);
    const TrapResult r = searchTraps(starts, goal, search);
    if (r.gaveUp) {
        std::printf("gave up after %zu states\n", r.states);
        return 2;
    }
    // No exit can be reached from any start, so the whole stage counts as a trap.
    if (!r.anyGoal) {
        std::printf("%zu states, and no way out can be reached\n", r.states);
        return 1;
    }
    // The places the quick search found no way out of are searched again
    // from a courier at rest there, with the cells moved and more finely: a
    // place is a trap when no search finds a way out of it.
    std::vector<Place> candidates = r.trapped;
    bool gaveUp = false;
    // Each pass re-searches the remaining candidates from rest. startLeadsOut is indexed in the
    // same order as restingStarts, so candidates[i] matches again.startLeadsOut[i]. A pass that
    // gives up leaves the list unchanged and marks it uncertain, and the next grain is still
    // tried.
    for (const Grain& grain : {ShiftedGrain, FineGrain}) {
        if (candidates.empty())
            break;
        std::vector<CourierState> restingStarts;
        for (const Place& place : candidates)
            restingStarts.push_back(place.resting);
        search.grain = grain;
        const TrapResult again = searchTraps(restingStarts, goal, search);
        if (again.gaveUp) {
            gaveUp = true;
            continue;
        }
        std::vector<Place> still;
        for (size_t i = 0; i < candidates.size(); ++i) {
            if (!again.startLeadsOut[i])
                still.push_back(candidates[i]);
        }
        candidates = still;
    }
    // After any pass gave up, all remaining candidates are reported under "gave up" rather than
    // "no way out", because that pass did not rule them out.
    std::string trapped, unknown;
    for (const Place& place : candidates) {
        const std::string tile =
            " (" + std::to_string(place.tileX) + "," + std::to_string(place.tileY) + ")";
        (gaveUp ? unknown : trapped) += tile;
    }
    std::printf("%zu places to stand on", r.places);
    if (trapped.empty() && unknown.empty()) {
        std::printf(", every one leads to a way out\n");
        return 0;
    }
    if (!trapped.empty())
        std::printf("; no way out from%s", trapped.c_str());
    if (!unknown.empty())
        std::printf("; the search gave up from%s", unknown.c_str());
    std::printf("\n");
    // Any confirmed trap returns 1; only uncertain places return 2.
    return !trapped.empty() ? 1 : 2;
}

// With no stage arguments every stage from 1 up is checked. Exit status is 1 when any stage
// reported a trap or gave up, and 0 otherwise.
int runTraps(const Options& o) {
    std::vector<int> stages;
    for (size_t i = 1; i < o.words.size(); ++i) {
        int s = 0;
        if (!parseInt(o.words[i], 0, stageCount() - 1, s))
            return usageError("no stage " + o.words[i]);
        stages.push_back(s);
    }
    if (stages.empty()) {
        for (int s = 1; s < stageCount(); ++s)
            stages.push_back(s);
    }
    int worst = 0;
    for (int s : stages)
        worst = std::max(worst, checkStageTraps(s, o));
    return worst == 0 ? 0 : 1;
}

// ---- route ------------------------------------------------------------

struct Walk {
    // The route's running state: story progress from the scripts, the courier's resting state, the
    // ticks summed over walking steps, and the options that give the state limit.
    Progress progress;
    CourierState at;
    int32_t totalTicks = 0;
    const Options* options = nullptr;
};

// Follows a <TRA and every <TRA the arrival events make in turn.
void follow(Transfer t, Walk& walk, std::string& changes) {
    // A negative stage ends the chain. Each arrival loads the stage, rests the courier on the
    // arrival tile and runs the arrival event, which may return another transfer. A stage number
    // past the table ends the chain with a note.
    while (t.stage >= 0) {
        if (t.stage >= stageCount()) {
            changes += " a door to stage " + std::to_string(t.stage) + ", which is missing";
            return;
        }
        enterStage(t.stage);
        walk.at = restingAt(t.tileX * TileUnits, t.tileY * TileUnits);
        changes += " -> stage " + std::to_string(t.stage) + " (" + stageName(t.stage) +
                   ") at tile (" + std::to_string(t.tileX) + "," + std::to_string(t.tileY) + ")";
        t = runEventForProgress(t.event, walk.progress, changes);
    }
}

// One `go`, `touch` or `take` step; false with a message when it fails.
bool walkStep(const std::string& verb, int stage, int value, Walk& walk, std::string& report) {
    // Each step names the stage the courier is on, so a route file that drifts from the story
    // stops here.
    if (stage != currentStage()) {
        report = "the courier is on stage " + std::to_string(currentStage()) + " (" +
                 stageName(currentStage()) + "), not on stage " + std::to_string(stage);
        return false;
    }
    std::vector<Entity> targets;
    for (const Entity& e : livingEntities()) {
        // take matches on kind and the other verbs match on event. go needs an inspectable entity,
        // touch a contact trigger, shoot a shootable one, and take accepts any.
        const bool match = verb == "take" ? e.kind == value : e.event == value;
        const bool usable = verb == "go"      ? (e.bits & Interactable) != 0
                            : verb == "touch" ? (e.bits & TscOnContact) != 0
                            : verb == "shoot" ? (e.bits & Shootable) != 0
                                              : true;
        if (match && usable)
            targets.push_back(e);
    }
    const std::string what = (verb == "take" ? "kind " : "event ") + std::to_string(value);
    if (verb == "shoot" && walk.progress.weapons.empty()) {
        report = "the courier has no weapon to shoot " + what + " with";
        return false;
    }
    if (targets.empty()) {
        report = "nothing of " + what + " to " + verb + " on stage " + std::to_string(stage);
        return false;
    }
    // shoot looks for a firing spot with any weapon the courier holds. go needs standing in reach,
    // while touch and take need only contact.
    const GoalTest goal = verb == "shoot" ? inShot(targets, walk.progress.weapons)
                                          : reachOf(targets, verb == "go");
    PathResult r = findWay({walk.at}, goal, towards(targets), walk.progress.equip,
                           walk.options->maxStates);
    if (!r.reached) {
        report = what + " cannot be reached from tile " + tileText(walk.at.x, walk.at.y) +
                 (r.gaveUp ? " within the state limit" : "");
        return false;
    }
    // The courier's next start keeps the reached position but is at rest, so speed from this walk
    // does not carry into the next step.
    walk.totalTicks += r.ticks;
    walk.at = restingAt(r.at.x, r.at.y);
    report = what + " reached in " + std::to_string(r.ticks) + " ticks at tile " +
             tileText(r.at.x, r.at.y) + ";";
    // Every live entity of the kind that touches a courier at the reached spot is removed. A take
    // runs no event.
    if (verb == "take") {
        // The pick-up is gone once touched.
        for (EntityLayer layer = 0; layer < EntityLayerCount; ++layer) {
            for (Entity& e : entityList(layer)) {
                if (e.kind == value && touchesPlayer(e, [&] {
                        Player p;
                        p.x = r.at.x, p.y = r.at.y;
                        return p;
                    }()))
                    e.condition = 0;
            }
        }
        return true;
    }
    // Every shootable entity with the event is removed. When none of them has a death event,
    // nothing runs and the step ends here.
    if (verb == "shoot") {
        // Shot down: gone, and its death event runs if it has one.
        bool hasDeathEvent = false;
        for (EntityLayer layer = 0; layer < EntityLayerCount; ++layer) {
            for (Entity& e : entityList(layer)) {
                if (e.condition != 0 && e.event == value && (e.bits & Shootable)) {
                    hasDeathEvent = hasDeathEvent || (e.bits & TscOnDeath) != 0;
                    e.condition = 0;
                }
            }
        }
        if (!hasDeathEvent) {
            report += " shot down";
            return true;
        }
    }
    // go, touch, and a shoot with a death event run the value's event and then follow any transfer
    // it makes.
    std::string changes;
    Transfer t = runEventForProgress(value, walk.progress, changes);
    follow(t, walk, changes);
    report += changes.empty() ? " nothing changes" : changes;
    return true;
}

// "ended" stands alone; every other need takes one non-negative number, and base 0 lets "equip
// 0x20" parse. equip needs all the given bits: 0x5 passes with equip 0x7 and fails with 0x4. flag
// reads the global flags rather than progress.
bool checkNeed(const std::vector<std::string>& w, const Walk& walk, std::string& report) {
    const Progress& p = walk.progress;
    int n = 0;
    if (w.size() == 2 && w[1] == "ended") {
        report = "the game has ended";
        return p.ended;
    }
    if (w.size() != 3 || !parseInt(w[2], 0, INT_MAX, n)) {
        report = "a need is 'weapon N', 'flag N', 'equip BITS', 'maxlife N' or 'ended'";
        return false;
    }
    report = w[1] + " " + w[2];
    if (w[1] == "weapon")
        return p.weapons.count(n) != 0;
    if (w[1] == "flag")
        return testFlag(uint32_t(n));
    if (w[1] == "equip")
        return (p.equip & n) == n;
    if (w[1] == "maxlife")
        return p.maxLife >= n;
    report = "unknown need " + w[1];
    return false;
}

// Reads the file, or standard input for "-". Before the first line a new game is played: flags are
// cleared, stage 15 is loaded, the courier is placed and event 200 runs along with every transfer
// it leads to.
int runRoute(const Options& o) {
    if (o.words.size() != 2)
        return usageError("route takes one file");
    std::ifstream file;
    std::istream* in = &std::cin;
    if (o.words[1] != "-") {
        file.open(o.words[1]);
        if (!file)
            return usageError("cannot read " + o.words[1]);
        in = &file;
    }
    Walk walk;
    walk.options = &o;
    clearAllFlags();
    std::string changes;
    enterStage(NewGameStage);
    walk.at = restingAt(NewGameTileX * TileUnits, NewGameTileY * TileUnits);
    follow(runEventForProgress(NewGameEvent, walk.progress, changes), walk, changes);
    std::printf("new game on stage %d (%s):%s\n", NewGameStage, stageName(NewGameStage).c_str(),
                changes.empty() ? " nothing changes" : changes.c_str());
    std::string line;
    // Line numbers count every line, blank and comment lines included. The first failing step ends
    // the route with exit 1.
    for (int number = 1; std::getline(*in, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::stringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        std::string report;
        bool good = false;
        int stage = 0, value = 0;
        if (w[0] == "need") {
            good = checkNeed(w, walk, report);
            report = (good ? "has " : "lacks ") + report;
        } else if ((w[0] == "go" || w[0] == "touch" || w[0] == "take" || w[0] == "shoot") &&
                   w.size() == 3 &&
                   parseInt(w[1], 0, INT_MAX, stage) && parseInt(w[2], INT_MIN, INT_MAX, value)) {
            good = walkStep(w[0], stage, value, walk, report);
        } else {
            report = "cannot read the step";
        }
        std::printf("line %d: %s: %s\n", number, line.c_str(), report.c_str());
        if (!good) {
            std::printf("the route stops at line %d\n", number);
            return 1;
        }
    }
    // Sums only the walking ticks of the steps; time spent in events and transfers is not counted.
    std::printf("the route walks in %d ticks (%.1f s) at the least\n", int(walk.totalTicks),
                double(walk.totalTicks) / TicksPerSecond);
    return 0;
}

}  // namespace

// Options are read only until the command word. The command is checked before the folder change
// and Allegro start-up, so a bad command fails fast.
int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (o.words.empty() && (a == "--game" || a == "--max-states")) {
            if (i + 1 >= argc)
                return usageError(a + " needs a value");
            int limit = 0;
            if (a == "--game")
                o.game = argv[++i];
            else if (parseInt(argv[++i], 1000, INT_MAX, limit))
                o.maxStates = size_t(limit);
            else
                return usageError(std::string("bad value for --max-states: ") + argv[i]);
            continue;
        }
        o.words.push_back(a);
    }
    if (o.words.empty())
        return usageError("give a command");
    const std::string& command = o.words[0];
    if (command != "path" && command != "traps" && command != "route")
        return usageError("unknown command " + command);
    // All later loads run from inside the game folder.
    if (chdir(o.game.c_str()) != 0) {
        std::fprintf(stderr, "quill-reach: cannot open the game folder %s\n", o.game.c_str());
        return 2;
    }
    // Allegro starts with no system driver. 24-bit colour and PNG loading are set up, then the
    // stage table, entity table and common scripts are loaded, all before the command runs.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 2;
    set_color_depth(24);
    register_png_file_type();
    loadStageTable();
    loadEntityTable(ListCapacity);
    loadCommonScripts();
    int rc = 0;
    if (command == "path")
        rc = runPath(o);
    else if (command == "traps")
        rc = runTraps(o);
    else
        rc = runRoute(o);
    // Flushes the reports before main returns the command's status.
    std::fflush(stdout);
    return rc;
}
