// The observer hooks; all null unless a test or tool sets them.
#include "runtime/trace_hooks.h"

namespace {

TraceHooks hooks;

}  // namespace

void setTraceHooks(const TraceHooks& replacement) {
    hooks = replacement;
}

const TraceHooks& traceHooks() {
    return hooks;
}

void traceSoundPlayed(int32_t number) {
    if (hooks.soundPlayed)
        hooks.soundPlayed(number);
}

void traceEntitySpawned(const Entity& entity, int32_t layer) {
    if (hooks.entitySpawned)
        hooks.entitySpawned(entity, layer);
}

void traceEventStarted(int32_t event) {
    if (hooks.eventStarted)
        hooks.eventStarted(event);
}
