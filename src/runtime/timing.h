// Timer counters, the game-mode byte and the loop's shared flags.
#pragma once

#include <atomic>
#include <cstdint>

// Counters incremented by Allegro's timer thread and consumed by the loops.
extern std::atomic<int32_t> secondTicks;  // 1 per second
extern std::atomic<int32_t> editorTicks;  // 16 per second
extern std::atomic<int32_t> logicTicks;   // 50 per second

// Set by the window's close button (Allegro's thread) or by leaving the title
// screen; every loop polls it.
extern std::atomic<int32_t> closeRequested;

extern int32_t ticksThisSecond;  // logic ticks run since the last whole second
extern int32_t ticksPerSecond;   // logic ticks run in the last whole second
extern int32_t escapeCooldown;   // ticks during which Escape does not end the game

// Allegro hardware-timer periods (1193181 per second) of the three counters.
enum TimerPeriod : long {
    SecondTimerPeriod = 1193181,
    EditorTimerPeriod = 74573,
    LogicTimerPeriod = 23863,
};

// Installs the three timers, in the order second, editor, logic, and sets
// every counter to 0.
void installTimers();

// Sleeps until due() holds or closeRequested is set, woken by every timer
// count instead of waking every millisecond; returns at once when either
// already holds. Without installed timers (no system driver) it rests 1 ms.
void waitForTimers(bool (*due)());
// waitForTimers until a logic tick is pending.
void waitForLogicTick();
// waitForTimers until an editor frame or a logic tick is pending.
void waitForEditorTick();
// Wakes every thread in waitForTimers to look at its condition again; the
// timer callbacks call it, and so does whatever sets closeRequested from
// another thread.
void wakeTimerWaiters();

enum GameModeBit : uint8_t {
    EventBegun = 0x01,
    PlayerControl = 0x02,
    ScriptRunning = 0x04,
    WorldFrozen = 0x10,
};

uint8_t gameMode();
void setGameMode(uint8_t mode);
void setGameModeBits(uint8_t bits);
void clearGameModeBits(uint8_t bits);
