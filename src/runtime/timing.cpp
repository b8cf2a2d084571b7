// Allegro timers feeding the loop counters, and the game-mode byte.
#include "runtime/timing.h"

#include <allegro.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

std::atomic<int32_t> secondTicks{0};
std::atomic<int32_t> editorTicks{0};
std::atomic<int32_t> logicTicks{0};
std::atomic<int32_t> closeRequested{0};

int32_t ticksThisSecond = 0;
int32_t ticksPerSecond = 0;
int32_t escapeCooldown = 0;

namespace {

uint8_t mode = PlayerControl;

// Longest sleep between two looks at the waiter's condition: a safety net,
// since every count wakes the waiters.
const auto LongestTimerWait = std::chrono::milliseconds(50);

// What the loops sleep on between timer counts. Allocated once and never
// destroyed: a process ending with a thread still waiting must not wait on
// a destroyed condition.
struct TimerSignal {
    std::mutex lock;
    std::condition_variable counted;
    bool running = false;  // the timers are installed and counting
};

TimerSignal& timerSignal() {
    static TimerSignal* shared = new TimerSignal();
    return *shared;
}

void countSecond() {
    ++secondTicks;
    wakeTimerWaiters();
}
END_OF_FUNCTION(countSecond)

void countEditorTick() {
    ++editorTicks;
    wakeTimerWaiters();
}
END_OF_FUNCTION(countEditorTick)

void countLogicTick() {
    ++logicTicks;
    wakeTimerWaiters();
}
END_OF_FUNCTION(countLogicTick)

}  // namespace

void installTimers() {
    // The signal exists before the first callback can reach it.
    TimerSignal& signal = timerSignal();
    bool running = install_timer() == 0;
    running = install_int_ex(countSecond, SecondTimerPeriod) == 0 && running;
    running = install_int_ex(countEditorTick, EditorTimerPeriod) == 0 && running;
    running = install_int_ex(countLogicTick, LogicTimerPeriod) == 0 && running;
    secondTicks = 0;
    editorTicks = 0;
    logicTicks = 0;
    std::lock_guard<std::mutex> hold(signal.lock);
    signal.running = running;
}

void wakeTimerWaiters() {
    TimerSignal& signal = timerSignal();
    // Taking the lock orders this wake after a waiter's look at its
    // condition, so a count made just after the look is never slept through.
    { std::lock_guard<std::mutex> hold(signal.lock); }
    signal.counted.notify_all();
}

void waitForTimers(bool (*due)()) {
    TimerSignal& signal = timerSignal();
    std::unique_lock<std::mutex> hold(signal.lock);
    if (!signal.running) {
        hold.unlock();
        rest(1);
        return;
    }
    signal.counted.wait_for(hold, LongestTimerWait, [due] { return closeRequested != 0 || due(); });
}

void waitForLogicTick() {
    waitForTimers([] { return logicTicks > 0; });
}

void waitForEditorTick() {
    waitForTimers([] { return editorTicks > 0 || logicTicks > 0; });
}

uint8_t gameMode() { return mode; }
void setGameMode(uint8_t m) { mode = m; }
void setGameModeBits(uint8_t bits) { mode |= bits; }
void clearGameModeBits(uint8_t bits) { mode &= uint8_t(~bits); }
