// What the behaviour routines share: the read-only view of the player, the
// recurring idioms (facing, gravity, homing, frame steps, blinking, smoke)
// and the cosine and sine on degrees.
//
// Adding a routine for a kind:
//  1. Write `void kindNNNName(Entity&)` in the file of its family under
//     entity/behaviours/ (effects.cpp, creatures.cpp, characters.cpp, or a
//     new family file with its own register function declared in
//     routines.h and called from behaviour_table.cpp), and set
//     `table[NNN]` in that file's register function.
//  2. Play sounds by name from sound_numbers.h, read the player only through
//     playerView(), check every spawn that can fail (a full list returns
//     null), and never keep `parent` past the tick its entity may die in.
//  3. Add the kind's rows to assets/entities/sprite_plan.txt: the sheet it
//     draws from, every rectangle the routine can set and, on a stage sheet,
//     the pictures that carry its art (`on NpcCave,...`); then draw the art.
//     The content test fails on a rectangle outside its sheet or without
//     art, and on an overlap with another kind not declared with `shares`.
#pragma once

#include <cstddef>
#include <cstdint>

#include "entity/entity.h"

// What routines may know about the player. Without a player (unit tests, a
// stage with no game running) `present` is false and the position lies far
// outside any map, so no box test ever sees it.
struct PlayerView {
    bool present = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t life = 0;
    int32_t appearance = 0;
};
PlayerView playerView();

// True when the player lies strictly inside the box reaching `left`, `up`,
// `right` and `down` units from the entity; false without a player.
bool playerInBox(const Entity& e, int32_t left, int32_t up, int32_t right, int32_t down);

// Faces the player: direction 0 when the entity is right of the player, else
// `rightValue` (2 for most kinds, 1 for some). Without a player the
// facing stays as it is.
void facePlayer(Entity& e, int32_t rightValue = 2);

// Sheets hold 32 x 32 cells (a 16 x 16 world-pixel body).
const int32_t Cell = 32;

// Gravity: adds g to yVel, then a yVel above `cap` becomes `cap` (1535 for
// nearly every kind: a yVel of 1536 or more becomes 1535).
const int32_t FallSpeedCap = 1535;
void applyGravity(Entity& e, int32_t g, int32_t cap = FallSpeedCap);

// 1 facing right (direction nonzero), -1 facing left.
int32_t facingSign(const Entity& e);

// Facing left against a left wall turns right (to `rightValue`), facing
// right against a right wall turns left.
void turnAtWalls(Entity& e, int32_t rightValue);

// The watch of the hopping watchers and the leaping flyers: faces the
// player (`rightValue` when facing right); once 8 ticks have passed in the
// state, animFrame is 1 while the player lies within `reachX` and `reachY`
// of it, else the ticks are counted (up to 8) and animFrame is 0.
void watchPlayer(Entity& e, int32_t reachX, int32_t reachY, int32_t rightValue);

// Scripts ("<ANP") change `state` from outside and leave actWait as the
// state before left it. A routine whose states count their own ticks calls
// noticeScriptedState first in every tick: when the state is not the one
// the routine ended its previous tick in, actWait restarts at 0. It calls
// rememberState last. The state is remembered in count2, which such a
// routine leaves alone otherwise.
void noticeScriptedState(Entity& e);
void rememberState(Entity& e);

// Items dropped with direction 2 (by a script) hop up in a puff of smoke:
// yVel -512 and a smoke puff. True when the item was dropped so.
bool hopIfDropped(Entity& e);

// base + step x index (a sheet offset, or a height picked by the state),
// computed without overflow and held within +-2^30, far outside every sheet
// and map, for any index a script or the debug menu can give.
int32_t offsetBySteps(int32_t base, int32_t step, int32_t index);

// The picture a kind's facing picks when its rows (or columns) follow
// `direction`: the sheet holds `pictures` of them, for directions 0 to
// pictures - 1; any other direction faces right and shows the last one.
int32_t directionPicture(const Entity& e, int32_t pictures);

// -1, 0 or 1: the sign of a speed, the way the entity heads on that axis.
int32_t headingOf(int32_t speed);

// Removes the entity (condition 0) once it lies more than a screen (the
// 640 x 480 view) beyond an edge of the map and heads on away from it:
// `xHeading` and `yHeading` (-1, 0 or 1) are the ways the routine keeps it
// going on each axis in the long run (its speed, or the pull of gravity or
// of a steady acceleration), so it could only get further away. A heading
// of 0 never removes it on that axis.
void removeIfRunAway(Entity& e, int32_t xHeading, int32_t yHeading);

// Keeps a speed within -limit..limit.
void clampSpeed(int32_t& speed, int32_t limit);

// Homing on one axis: the speed changes by `step` toward `goal` (down when
// `position` is not below it), then is clamped to -limit..limit.
void homeToward(int32_t& speed, int32_t position, int32_t goal, int32_t step, int32_t limit);

// Adds the speeds to the position.
void moveBySpeed(Entity& e);

// Frame advance: animWait += 1; above `wait` it becomes 0 and animFrame
// steps on; beyond `last` it wraps to `first`.
void advanceFrame(Entity& e, int32_t wait, int32_t first, int32_t last);

// The source rectangle of a `width` x `height` cell at (left, top).
void setSource(Entity& e, int32_t left, int32_t top, int32_t width, int32_t height);

// Four smoke puffs within 12 world pixels of the entity, in list 3.
void smokePuff(const Entity& e);

// The idle blink. In the idle state, a draw of randomRange(0, range) equal
// to `hit` starts a blink (state `blinkState`, animFrame 1, actWait 0); in
// the blink state, once actWait passes `ticks`, the entity returns to
// `idleState` with frame 0.
struct BlinkRule {
    int32_t range;
    int32_t hit;
    int32_t ticks;
};
const BlinkRule BlinkCommon{120, 10, 8};  // one chance in 121, 8 ticks
const BlinkRule BlinkSlow{160, 1, 12};    // one chance in 161, 12 ticks
const BlinkRule BlinkLong{100, 0, 16};    // one chance in 101, 16 ticks
void idleMayBlink(Entity& e, const BlinkRule& rule, int32_t blinkState);
void blinkTick(Entity& e, const BlinkRule& rule, int32_t idleState);

// States 0-2 of a character that idles and blinks: state 0 (frame 0, no
// sideways speed) becomes the idle state 1 in the same tick, which may start
// a blink (state 2) that returns to it. True when the idle state's code ran
// this tick, for the caller's own idle work; false in every other state.
bool idleAndBlink(Entity& e, const BlinkRule& rule);

// The sheet column of frame `frame` in a frame map; frames beyond the map
// (a script may leave any) draw the first column.
template <size_t N>
int32_t mapColumn(const int32_t (&map)[N], int32_t frame) {
    return frame >= 0 && size_t(frame) < N ? map[frame] : map[0];
}

// Cosine and sine of whole degrees (radians = degrees x 3.14159 / 180),
// rounded to single precision.
float cosDegrees(int32_t degrees);
float sinDegrees(int32_t degrees);
// speed x the single-precision cosine (sine), truncated toward zero.
int32_t scaleByCos(int32_t speed, int32_t degrees);
int32_t scaleBySin(int32_t speed, int32_t degrees);
