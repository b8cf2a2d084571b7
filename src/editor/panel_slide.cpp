// The debug panel's slide toward its target offset.
#include <cstdint>

#include "editor/debug_overlay.h"

namespace {

int32_t target = 0;

// One tick's step is a sixteenth of the remaining distance, kept between 1 and 16: 100 gives 6,
// 400 gives 16 and 10 gives 1.
int32_t slideStep(int32_t distance) {
    int32_t step = distance / 16;
    return step > 16 ? 16 : (step < 1 ? 1 : step);
}

}  // namespace

void setPanelTarget(int32_t x) { target = x; }
int32_t panelTarget() { return target; }

void slideDebugPanel() {
    int32_t x = panelX();
    // The step never exceeds the distance, so the panel never overshoots its target and at most
    // one branch moves it.
    if (x < target)
        x += slideStep(target - x);
    if (x > target)
        x -= slideStep(x - target);
    setPanelX(x);
}
