// The reach search: courier states, each tick run by the game's own collision
// and physics step with the keys of one choice, told apart by a grain.
#include "reach_search.h"

#include <allegro.h>

#include <algorithm>
#include <map>
#include <queue>
#include <unordered_map>

#include "input_audio/input.h"
#include "runtime/timing.h"
#include "stage/stage_map.h"

namespace {

const int32_t TileUnits = 8192;
// A choice that keeps the courier in its grain this long changes nothing.
const int MaxTicksInGrain = 32;

// The keys a player may hold: nothing, Left or Right (and with a boost Up or
// Down, which choose its direction), each with or without Jump.
std::vector<uint32_t> keyChoices(int32_t equip) {
    std::vector<uint32_t> directions = {0, KeyLeft, KeyRight};
    if (equip & (EquipHoverBoost | EquipDashBoost)) {
        directions.push_back(KeyUp);
        directions.push_back(KeyDown);
    }
    std::vector<uint32_t> choices;
    for (uint32_t d : directions) {
        choices.push_back(d);
        choices.push_back(d | KeyJump);
    }
    return choices;
}

// Holds exactly the game keys in `keys` as Allegro sees them (the default
// bindings: arrows and Z).
void holdGameKeys(uint32_t keys) {
    key[KEY_LEFT] = (keys & KeyLeft) != 0;
    key[KEY_RIGHT] = (keys & KeyRight) != 0;
    key[KEY_UP] = (keys & KeyUp) != 0;
    key[KEY_DOWN] = (keys & KeyDown) != 0;
    key[KEY_Z] = (keys & KeyJump) != 0;
}

// The input words of a tick in which `keys` are held after `previous`.
void pollKeys(uint32_t previous, uint32_t keys) {
    holdGameKeys(previous);
    pollGameInput();
    holdGameKeys(keys);
    pollGameInput();
}

class Courier {
public:
    explicit Courier(int32_t equip) : equip_(equip) {}

    // The player record in state s, its map collision run with `keys` held.
    Player& collide(const CourierState& s, uint32_t keys) {
        p_ = Player();
        p_.x = s.x, p_.y = s.y, p_.xVel = s.xVel, p_.yVel = s.yVel;
        p_.equip = equip_;
        p_.condition = Present | (s.faceRight ? uint32_t(FaceRight) : uint32_t(FaceLeft));
        PlayerMotion& motion = playerMotion();
        motion.boostState = s.boostState;
        motion.boostFuel = s.boostFuel;
        motion.splashLatch = 1;  // no splashes: they change nothing the search cares for
        pollKeys(s.jumpHeld ? uint32_t(KeyJump) : 0u, keys);
        p_.collideWithMap();
        return p_;
    }

    // One whole tick from s with `keys` held.
    CourierState tick(const CourierState& s, uint32_t keys) {
        Player& p = collide(s, keys);
        const bool grounded = (p.hitFlags & HitGround) != 0;
        const bool wet = (p.hitFlags & InWater) != 0;
        p.step(true);
        const PlayerMotion& motion = playerMotion();
        CourierState next;
        next.x = p.x, next.y = p.y, next.xVel = p.xVel, next.yVel = p.yVel;
        next.boostState = motion.boostState;
        next.boostFuel = motion.boostFuel;
        // Facing changes nothing but the dash boost's sideways push.
        next.faceRight = (equip_ & EquipDashBoost) && (p.condition & FaceRight) ? 1 : 0;
        // Holding Jump matters while rising (and to a boost); falling, it
        // would only make the courier let go before the next jump.
        next.jumpHeld = (keys & KeyJump) != 0 && (next.yVel < 0 || equip_ != 0);
        next.grounded = grounded;
        next.wet = wet;
        return next;
    }

private:
    int32_t equip_;
    Player p_;
};

bool insideMap(const CourierState& s) {
    return s.x >= 0 && s.y >= 0 && s.x < mapWidth() * TileUnits && s.y < mapHeight() * TileUnits;
}

// Two words: the place, then the speeds and the rest.
struct GrainKey {
    uint64_t place, rest;
    bool operator==(const GrainKey& o) const { return place == o.place && rest == o.rest; }
};

struct GrainHash {
    size_t operator()(const GrainKey& k) const {
        return size_t(k.place * 0x9E3779B97F4A7C15ull ^ (k.rest + (k.place >> 29)));
    }
};

GrainKey grainOf(const CourierState& s, const Grain& g) {
    const bool close = s.grounded || s.wet;
    const int place = close ? g.place : g.airPlace;
    const int sideways = close ? g.sideways : g.airSideways;
    const int upright = close ? g.upright : g.airUpright;
    GrainKey k;
    k.place = uint64_t(uint32_t((s.x + g.offset) >> place)) << 32 |
              uint32_t((s.y + g.offset) >> place);
    uint64_t r = uint64_t(s.grounded) << 1 | s.wet;
    r = r << 12 | (uint32_t((s.xVel >> sideways) + 2048) & 0xFFF);
    r = r << 12 | (uint32_t((s.yVel >> upright) + 2048) & 0xFFF);
    r = r << 1 | s.jumpHeld;
    r = r << 2 | (uint32_t(s.boostState) & 3);
    r = r << 8 | (uint32_t(s.boostFuel) & 0xFF);
    k.rest = r << 1 | s.faceRight;
    return k;
}

// Holds the keys from s for HoldTicks, and on until the courier leaves its
// grain (a slow start or a slow sink changes little in a tick); ticks counts
// them. A courier that never leaves it comes back in the same grain.
CourierState advance(Courier& courier, const Grain& g, const CourierState& s, uint32_t keys,
                     int32_t& ticks) {
    const GrainKey grain = grainOf(s, g);
    CourierState next = s;
    ticks = 0;
    while (ticks < HoldTicks || (grainOf(next, g) == grain && ticks < MaxTicksInGrain)) {
        next = courier.tick(next, keys);
        ++ticks;
    }
    return next;
}

// The states met so far, each grain once, in the order first met.
struct StateSet {
    Grain grain;
    std::vector<CourierState> states;
    std::vector<int32_t> ticks;
    std::unordered_map<GrainKey, int32_t, GrainHash> index;

    // The number of s's grain, adding it when new; -1 outside the map.
    int32_t add(const CourierState& s, int32_t tick, bool& added) {
        added = false;
        if (!insideMap(s))
            return -1;
        auto found = index.emplace(grainOf(s, grain), int32_t(states.size()));
        if (!found.second)
            return found.first->second;
        added = true;
        states.push_back(s);
        ticks.push_back(tick);
        return found.first->second;
    }
};

// The game state the physics reads: a player in control, no event running.
void prepareWorld() {
    setGameMode(PlayerControl);
    resetPlayerMotion();
}

int32_t tileOf(int32_t units) {
    return (units + TileUnits / 2) / TileUnits;
}

// The states that can reach a goal: backwards from the goals over the edges
// (width successors per state, -1 for none) turned round.
std::vector<uint8_t> leadingToGoal(const std::vector<int32_t>& next, size_t width,
                                   const std::vector<uint8_t>& isGoal) {
    const size_t count = isGoal.size();
    std::vector<int32_t> firstIn(count + 1, 0), from(next.size());
    for (int32_t to : next) {
        if (to >= 0)
            ++firstIn[to + 1];
    }
    for (size_t n = 0; n < count; ++n)
        firstIn[n + 1] += firstIn[n];
    std::vector<int32_t> fill(firstIn.begin(), firstIn.end() - 1);
    for (size_t e = 0; e < next.size(); ++e) {
        if (next[e] >= 0)
            from[fill[next[e]]++] = int32_t(e / width);
    }
    std::vector<uint8_t> leads(isGoal);
    std::vector<int32_t> queue;
    for (size_t n = 0; n < count; ++n) {
        if (isGoal[n])
            queue.push_back(int32_t(n));
    }
    for (size_t q = 0; q < queue.size(); ++q) {
        for (int32_t e = firstIn[queue[q]]; e < firstIn[queue[q] + 1]; ++e) {
            if (!leads[from[e]]) {
                leads[from[e]] = 1;
                queue.push_back(from[e]);
            }
        }
    }
    return leads;
}

}  // namespace

CourierState restingAt(int32_t x, int32_t y) {
    CourierState s;
    s.x = x;
    s.y = y;
    return s;
}

PathResult searchPath(const std::vector<CourierState>& starts, const GoalTest& goal,
                      const LowerBound& bound, const SearchOptions& options) {
    prepareWorld();
    Courier courier(options.equip);
    const std::vector<uint32_t> choices = keyChoices(options.equip);
    StateSet set;
    set.grain = options.grain;
    // Most promising first: (ticks so far and the least still to come, state).
    using Entry = std::pair<int32_t, int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    for (const CourierState& s : starts) {
        bool added;
        const int32_t n = set.add(s, 0, added);
        if (added)
            queue.push({bound(s), n});
    }
    std::vector<uint8_t> done;
    PathResult result;
    while (!queue.empty()) {
        const int32_t n = queue.top().second;
        queue.pop();
        done.resize(set.states.size(), 0);
        if (done[n])
            continue;
        done[n] = 1;
        const CourierState s = set.states[n];
        const int32_t ticks = set.ticks[n];
        const Player& here = courier.collide(s, 0);
        if (goal(here)) {
            result.reached = true;
            result.ticks = ticks;
            result.at = s;
            result.at.x = here.x, result.at.y = here.y;
            break;
        }
        if (set.states.size() >= options.maxStates) {
            result.gaveUp = true;
            break;
        }
        for (uint32_t keys : choices) {
            int32_t cost = 0;
            const CourierState after = advance(courier, set.grain, s, keys, cost);
            bool added;
            const int32_t next = set.add(after, ticks + cost, added);
            if (next < 0 || next == n)
                continue;
            if (!added && (next < int32_t(done.size()) && done[next]))
                continue;
            if (!added && ticks + cost >= set.ticks[next])
                continue;
            set.ticks[next] = ticks + cost;
            queue.push({ticks + cost + bound(after), next});
        }
    }
    result.states = set.states.size();
    return result;
}

TrapResult searchTraps(const std::vector<CourierState>& starts, const GoalTest& goal,
                       const SearchOptions& options) {
    prepareWorld();
    Courier courier(options.equip);
    const std::vector<uint32_t> choices = keyChoices(options.equip);
    StateSet set;
    set.grain = options.grain;
    std::vector<int32_t> next;  // choices.size() successors per state
    std::vector<uint8_t> isGoal;
    std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> standing;  // (row, column): states
    TrapResult result;
    std::vector<int32_t> startNodes;
    for (const CourierState& s : starts) {
        bool added;
        startNodes.push_back(set.add(s, 0, added));
    }
    for (size_t n = 0; n < set.states.size(); ++n) {
        if (set.states.size() >= options.maxStates) {
            result.gaveUp = true;
            result.states = set.states.size();
            return result;
        }
        const CourierState s = set.states[n];
        const Player& here = courier.collide(s, 0);
        isGoal.push_back(goal(here) ? 1 : 0);
        if (here.hitFlags & HitGround)
            standing[{tileOf(here.y), tileOf(here.x)}].push_back(int32_t(n));
        for (uint32_t keys : choices) {
            int32_t cost = 0;
            bool added;
            next.push_back(set.add(advance(courier, set.grain, s, keys, cost), 0, added));
        }
    }
    result.states = set.states.size();
    result.places = standing.size();
    const std::vector<uint8_t> leads = leadingToGoal(next, choices.size(), isGoal);
    result.anyGoal = std::find(isGoal.begin(), isGoal.end(), 1) != isGoal.end();
    for (int32_t n : startNodes)
        result.startLeadsOut.push_back(n >= 0 && leads[n] ? 1 : 0);
    // A tile is a trap when some state standing on it leads nowhere.
    for (const auto& [tile, states] : standing) {
        for (int32_t n : states) {
            if (leads[n])
                continue;
            const Player& here = courier.collide(set.states[n], 0);
            result.trapped.push_back(Place{tile.second, tile.first, restingAt(here.x, here.y)});
            break;
        }
    }
    return result;
}
