// Where the courier can go on the loaded stage: a search over the game's own
// player physics (the map collision and the physics step, tick by tick) with
// the keys a player presses, from one or more starting points. Solid
// entities, creatures and damage play no part: the search asks what the map
// alone allows.
//
// A player holds a key for a few ticks at the least, so every choice of keys
// is held for HoldTicks. States close to each other are taken as one (the
// first met stands for its grain), which keeps the search small: a way found
// is a way the game plays, step for step, while a way missed may need a
// finer grain; the callers try a few grains before they call a place
// unreachable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "player/player.h"

// The fewest ticks a choice of keys is held: 80 ms.
const int HoldTicks = 4;

// What the physics carries from one tick to the next.
struct CourierState {
    int32_t x = 0, y = 0;        // units
    int32_t xVel = 0, yVel = 0;  // units per tick
    int32_t boostState = 0;
    int32_t boostFuel = 0;
    uint8_t faceRight = 0;
    uint8_t jumpHeld = 0;        // Jump was held in the tick that led here
    uint8_t grounded = 1;        // the collision of that tick found ground
    uint8_t wet = 0;             // or water
};

// A courier at rest at (x, y), as a door or a new game puts it.
CourierState restingAt(int32_t x, int32_t y);

// How finely states are told apart: positions by 2^place units, speeds by
// 2^sideways and 2^upright units a tick; on the ground and in water with
// the first three, in the air with the second three (a flight is smooth and
// forgives more). `offset` shifts the position cells, so that two searches
// with different offsets draw their cell borders in different places.
struct Grain {
    int place, sideways, upright;
    int airPlace, airSideways, airUpright;
    int32_t offset;
};
// Cells of four world pixels: quick.
const Grain CoarseGrain = {11, 6, 7, 11, 7, 8, 0};
// The same, the cells moved by two pixels.
const Grain ShiftedGrain = {11, 6, 7, 11, 7, 8, 1024};
// A world pixel on the ground and in water, two in the air.
const Grain FineGrain = {9, 5, 6, 10, 6, 7, 0};

// True when the courier, after this tick's map collision, is where the search
// wants it (its hitFlags tell whether it stands).
using GoalTest = std::function<bool(const Player&)>;

// The fewest ticks the courier could still need from a state (never more
// than it does need, or the way found may not be the quickest).
using LowerBound = std::function<int32_t(const CourierState&)>;

struct SearchOptions {
    int32_t equip = 0;           // PlayerEquip bits: the boosts widen the keys tried
    size_t maxStates = 3000000;  // the search gives up beyond this many
    Grain grain = CoarseGrain;
};

struct PathResult {
    bool reached = false;
    bool gaveUp = false;   // maxStates was reached before an answer
    int32_t ticks = 0;     // of the quickest way found
    CourierState at;       // the courier where it reached the goal
    size_t states = 0;     // states the search visited
};

// The quickest way (in ticks) from any start to a state that passes goal.
PathResult searchPath(const std::vector<CourierState>& starts, const GoalTest& goal,
                      const LowerBound& bound, const SearchOptions& options);

// A tile the courier can stand on, with a courier at rest there.
struct Place {
    int32_t tileX, tileY;
    CourierState resting;
};

struct TrapResult {
    bool gaveUp = false;
    size_t states = 0;
    size_t places = 0;          // tiles the courier can stand on
    bool anyGoal = false;       // some reachable state passes goal
    std::vector<Place> trapped; // by rows, then columns
    std::vector<uint8_t> startLeadsOut;  // per start: 1 when it can reach a goal
};

// Every tile the courier can reach from the starts and stand on from which
// no state passing goal can be reached any more.
TrapResult searchTraps(const std::vector<CourierState>& starts, const GoalTest& goal,
                       const SearchOptions& options);
