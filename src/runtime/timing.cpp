// Allegro timers feeding the loop counters, and the game-mode byte.
#include "runtime/timing.h"

#include <allegro.h>

std::atomic<int32_t> secondTicks{0};
std::atomic<int32_t> editorTicks{0};
std::atomic<int32_t> logicTicks{0};
std::atomic<int32_t> closeRequested{0};

int32_t ticksThisSecond = 0;
int32_t ticksPerSecond = 0;
int32_t escapeCooldown = 0;

namespace {

uint8_t mode = PlayerControl;

void countSecond() { ++secondTicks; }
END_OF_FUNCTION(countSecond)

void countEditorTick() { ++editorTicks; }
END_OF_FUNCTION(countEditorTick)

void countLogicTick() { ++logicTicks; }
END_OF_FUNCTION(countLogicTick)

}  // namespace

void installTimers() {
    install_timer();
    install_int_ex(countSecond, SecondTimerPeriod);
    install_int_ex(countEditorTick, EditorTimerPeriod);
    install_int_ex(countLogicTick, LogicTimerPeriod);
    secondTicks = 0;
    editorTicks = 0;
    logicTicks = 0;
}

uint8_t gameMode() { return mode; }
void setGameMode(uint8_t m) { mode = m; }
void setGameModeBits(uint8_t bits) { mode |= bits; }
void clearGameModeBits(uint8_t bits) { mode &= uint8_t(~bits); }
