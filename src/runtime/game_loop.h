// The game loop: logic ticks at 50 per second, frames when not behind.
#pragma once

#include <cstdint>

#include "runtime/profile.h"

// Runs a game until Escape or closeRequested; returns 0. With a profile the
// game continues from its stage, position and flags; without one a new game
// starts in the loft with the opening event.
int runGame(const ProfileRecord* profile);

// Asks the running game to end and go back to the title screen once the
// pending ticks have run (the game rules' death and "<ESC").
void requestGameEnd();
// True once requestGameEnd was called in this game.
bool gameEndRequested();

// True when the game that runGame ran last ended through requestGameEnd.
bool gameEndedByRules();

// The profile (0-2) that the next game saves to: the one highlighted on the
// title screen when it starts. runGame gives it to the game's player.
void setNextProfileSlot(int32_t slot);
int32_t nextProfileSlot();

// One logic tick, in the fixed update order.
void gameTick();

// One drawn frame onto the back buffer, then presented.
void drawFrame();

// Runs every pending logic tick with tick(); returns true when Escape, newly
// pressed and not cooling down, asked to end the game. More than 10 ticks
// still pending after a tick logs "Can't keep up! (gameMain)" and keeps one.
bool runPendingTicks(void (*tick)());

// True when the tick being run should draw a frame: at most two ticks are
// pending, counting the one being run.
bool frameDue();

// Moves whole seconds counted by the timer into ticksPerSecond.
void updateTicksPerSecond();
