// Observers of what the game does: optional callbacks told when a sound is
// asked for, an entity is created and an event starts. The game sets none;
// the unit tests and the behaviour trace tool set them to follow the game.
#pragma once

#include <cstdint>

struct Entity;

struct TraceHooks {
    void (*soundPlayed)(int32_t number) = nullptr;      // playSound(number), 0-78
    void (*entitySpawned)(const Entity& entity, int32_t layer) = nullptr;  // after it joined its list
    void (*eventStarted)(int32_t event) = nullptr;      // startEvent(event)
};

// Replaces every hook (a default TraceHooks clears them).
void setTraceHooks(const TraceHooks& hooks);
const TraceHooks& traceHooks();

// Tell the hook, when one is set.
void traceSoundPlayed(int32_t number);
void traceEntitySpawned(const Entity& entity, int32_t layer);
void traceEventStarted(int32_t event);
