// The script interpreter: runs one compiled event at a time, a batch of
// commands every fourth tick, typing text into the message box.
#pragma once

#include <cstdint>

enum ScriptRunState : uint8_t {
    ScriptIdle = 0,
    ScriptExecuting = 1,    // running commands
    ScriptWaitKey = 2,      // NOD: until Z or X is newly pressed
    ScriptWaitTicks = 4,    // WAI: until tickCounter reaches waitTarget
    ScriptWaitGround = 7,   // WAS: until the player stands on ground
};

struct ScriptState {
    uint8_t runState = ScriptIdle;
    int32_t tickCounter = 0;   // paces runs; counts the ticks of a WAI
    int32_t waitTarget = 0;    // 9999 waits for ever
    int32_t eventNumber = -1;  // number of the event being run; -1 before any
    int32_t commandIndex = 0;  // next command of the event
    int32_t charIndex = 0;     // next character of the text run being typed
};

// Starts script event n; the one way to start an event. Not found: the
// interpreter goes idle.
void startEvent(int n);
// Continues with event n from its first command (EVE, FLJ, NCJ, TRA).
void jumpToEvent(int n);
// One tick of the interpreter; returns 2 when it stopped at ESC, else 1.
int runScript();

const ScriptState& scriptState();
// The number of the running event, or -1 when none runs.
int32_t runningEventNumber();
// Back to the start-up state (idle, no event).
void resetScriptState();
