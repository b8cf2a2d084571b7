// The script interpreter: pacing, waiting states, text typing and the
// commands that act on the game.
//
// The running event is held by its number and its list. A stage event is
// looked up again in the new stage list when that list has been replaced
// since (a stage load or a world switch), so a released event is never run;
// if the new list has no event of that number, the script stops. An event of
// the shared lists is dropped, and the script stops, once those lists have
// been released.
#include "script/script_run.h"

#include "entity/entity.h"
#include "input_audio/input.h"
#include "input_audio/music.h"
#include "input_audio/sound.h"
#include "player/player.h"
#include "runtime/game_save.h"
#include "runtime/log.h"
#include "runtime/settings.h"
#include "runtime/trace_hooks.h"
#include "runtime/timing.h"
#include "script/flags.h"
#include "script/message_box.h"
#include "script/tsc.h"
#include "stage/stage_load.h"

namespace {

const int32_t WaitForever = 9999;
const uint32_t AdvanceKeys = KeyJump | KeyAction;
enum Sound { SoundTyping = 54 };

struct Interpreter {
    ScriptState state;
    const ScriptEvent* event = nullptr;
    bool eventFromStage = false;
    uint32_t stageGeneration = 0;
    uint32_t commonGeneration = 0;
};

Interpreter interpreter;

// What a command asks of the run loop after it has acted.
enum class Next {
    Continue,  // next command, same run
    Stop,      // next command, next run
    Stay,      // same command, next run (typing)
    Jumped,    // first command of the new event, next run
    Escape,    // halt on this command
};

bool lookUp(int n) {
    const ScriptEvent* event = findEvent(n);
    if (!event)
        return false;
    interpreter.event = event;
    interpreter.eventFromStage = isStageEvent(event);
    interpreter.stageGeneration = stageScriptGeneration();
    interpreter.commonGeneration = commonScriptGeneration();
    interpreter.state.eventNumber = n;
    interpreter.state.commandIndex = 0;
    return true;
}

// The running event; a stage event is looked up again in the stage list
// after a replacement, a shared one is dropped after a release.
const ScriptEvent* currentEvent() {
    if (!interpreter.event)
        return nullptr;
    if (interpreter.eventFromStage) {
        if (interpreter.stageGeneration != stageScriptGeneration()) {
            interpreter.event = findStageEvent(interpreter.state.eventNumber);
            interpreter.stageGeneration = stageScriptGeneration();
        }
    } else if (interpreter.commonGeneration != commonScriptGeneration()) {
        interpreter.event = nullptr;
    }
    return interpreter.event;
}

void endEvent() {
    interpreter.state.runState = ScriptIdle;
    closeMessageBox();
    setGameModeBits(PlayerControl);
    clearGameModeBits(WorldFrozen);
    if (Player* player = currentPlayer())
        player->condition &= ~Inspecting;
}

Next typeText(const ScriptCommand& command) {
    ScriptState& s = interpreter.state;
    if (!isTextShown())
        return Next::Stop;
    // The text ends at its end or at a NUL byte inside it.
    uint8_t c = 0;
    if (s.charIndex >= 0 && size_t(s.charIndex) < command.text.size())
        c = uint8_t(command.text[s.charIndex]);
    if (c == 0) {
        s.charIndex = 0;
        return Next::Stop;
    }
    if (c == '\r' || c == '\n') {
        // A line break is the pair CR LF.
        s.charIndex += 2;
        newLine();
    } else {
        playSound(SoundTyping);
        s.charIndex += 1;
        typeCharacter(c);
    }
    return Next::Stay;
}

Next jump(int n) {
    jumpToEvent(n);
    return interpreter.state.runState == ScriptIdle ? Next::Stop : Next::Jumped;
}

// Tile coordinate to world units; script numbers may be negative or huge,
// so the product wraps instead of overflowing.
int32_t tileUnits(int32_t tile) {
    return int32_t(uint32_t(tile) * 8192u);
}

// Argument i of a command, 0 for one it does not take: INP compiles with
// three arguments, but spawns as SNP does with a direction in a fourth.
int32_t arg(const std::vector<int32_t>& a, size_t i) {
    return i < a.size() ? a[i] : 0;
}

Entity* spawnFromScript(const std::vector<int32_t>& a) {
    return spawnEntity(arg(a, 0), tileUnits(arg(a, 1)), tileUnits(arg(a, 2)), 0, 0, arg(a, 3),
                       nullptr, 2);
}

void withPlayer(void (*change)(Player&)) {
    if (Player* player = currentPlayer())
        change(*player);
}

Next changeStage(const std::vector<int32_t>& a) {
    loadStage(arg(a, 0));
    if (Player* player = currentPlayer()) {
        player->x = tileUnits(arg(a, 2));
        player->y = tileUnits(arg(a, 3));
    }
    return jump(arg(a, 1));
}

// The commands that only the game rules give an effect; without the rules
// they pass as every other command without effect does.
Next executeRule(const ScriptCommand& command) {
    const std::vector<int32_t>& a = command.args;
    Player* player = currentPlayer();
    if (!gameRulesOn() || player == nullptr)
        return Next::Continue;
    switch (command.opcode) {
    case OpLiPlus: player->restoreLife(arg(a, 0)); break;
    case OpMlPlus: player->raiseMaxLife(arg(a, 0)); break;
    case OpAmPlus: player->addWeaponAmmo(arg(a, 0), arg(a, 1)); break;
    case OpAmMinus: player->removeWeapon(arg(a, 0)); break;
    case OpAePlus: player->refillAmmo(); break;
    case OpSvp:
        // A failed save tells the player in the shared event's message.
        if (!saveRunningGame())
            return jump(SaveFailedEvent);
        break;
    default: break;
    }
    return Next::Continue;
}

Next execute(const ScriptCommand& command) {
    const std::vector<int32_t>& a = command.args;
    auto entities = [&](int32_t code) {
        return entityCommand(code, {arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3)});
    };
    switch (command.opcode) {
    case OpText: return typeText(command);
    case OpAnp: entities(SetEntityState); return Next::Continue;
    case OpClr: clearMessageText(); return Next::Continue;
    case OpCmu: setSong(arg(a, 0)); playSong(); return Next::Continue;
    case OpCnp: entities(ChangeEntityKind); return Next::Continue;
    case OpDna: entities(KillEntityKind); return Next::Continue;
    case OpDnp: entities(KillEntity); return Next::Continue;
    case OpEnd: endEvent(); return Next::Stop;
    case OpEsc: return Next::Escape;
    case OpEve: return jump(arg(a, 0));
    case OpFlPlus: setFlag(uint32_t(arg(a, 0))); return Next::Continue;
    case OpFlMinus: clearFlag(uint32_t(arg(a, 0))); return Next::Continue;
    case OpFlj: return testFlag(uint32_t(arg(a, 0))) ? jump(arg(a, 1)) : Next::Continue;
    case OpFom:
        if (Player* player = currentPlayer())
            player->focusCamera(arg(a, 0));
        return Next::Continue;
    case OpFon: entities(FollowEntity); return Next::Continue;
    case OpFre: setGameModeBits(PlayerControl); clearGameModeBits(WorldFrozen); return Next::Continue;
    case OpHmc: withPlayer([](Player& p) { p.condition |= Hidden; }); return Next::Continue;
    case OpInp:
        if (Entity* entity = spawnFromScript(a))
            entity->bits |= ShowDamage;
        return Next::Continue;
    case OpKey: clearGameModeBits(PlayerControl); return Next::Continue;
    case OpMm0: withPlayer([](Player& p) { p.xVel = 0; }); return Next::Continue;
    case OpMsg: openMessageBox(); return Next::Continue;
    case OpMyb: entities(ThrowPlayer); return Next::Continue;
    case OpNcj: return entities(FindEntityKind) ? jump(arg(a, 1)) : Next::Continue;
    case OpNod: interpreter.state.runState = ScriptWaitKey; return Next::Stop;
    case OpPri: setGameModeBits(WorldFrozen); clearGameModeBits(PlayerControl); return Next::Continue;
    case OpSmc: withPlayer([](Player& p) { p.condition &= ~Hidden; }); return Next::Continue;
    case OpSnp: spawnFromScript(a); return Next::Continue;
    case OpSou: playSound(arg(a, 0)); return Next::Continue;
    case OpTra: return changeStage(a);
    case OpWai:
        interpreter.state.waitTarget = arg(a, 0);
        interpreter.state.runState = ScriptWaitTicks;
        return Next::Stop;
    case OpWas: interpreter.state.runState = ScriptWaitGround; return Next::Stop;
    case OpLiPlus: case OpMlPlus: case OpAmPlus: case OpAmMinus: case OpAePlus: case OpSvp:
        return executeRule(command);
    case OpDie: case OpLiv: case OpVar: case OpVaj: case OpVao: case OpVaz: case OpRnd:
        logMessagef("TSC Command not found: %d", command.opcode);
        return Next::Continue;
    default:
        if (command.opcode > ScriptCommandCount)
            logMessagef("TSC Command not found: %d", command.opcode);
        return Next::Continue;
    }
}

// Runs commands until one asks to stop; returns true at ESC.
bool runCommands() {
    ScriptState& s = interpreter.state;
    for (;;) {
        const ScriptEvent* event = currentEvent();
        if (!event) {
            s.runState = ScriptIdle;
            return false;
        }
        if (s.commandIndex < 0 || size_t(s.commandIndex) >= event->commands.size()) {
            endEvent();
            return false;
        }
        // A copy: TRA replaces the stage list while its arguments are in use.
        const ScriptCommand command = event->commands[s.commandIndex];
        Next next = execute(command);
        if (next == Next::Escape)
            return true;
        if (next == Next::Continue || next == Next::Stop)
            ++s.commandIndex;
        if (next != Next::Continue)
            return false;
    }
}

// The run step: a batch of commands every fourth tick, or every tick while
// Z or X is held with the player's control off. Returns true at ESC.
bool runStep() {
    ScriptState& s = interpreter.state;
    ++s.tickCounter;
    if (!(gameMode() & PlayerControl) && (gameKeys().held & AdvanceKeys))
        s.tickCounter += 4;
    if (s.tickCounter <= 3)
        return false;
    s.tickCounter = 0;
    return runCommands();
}

bool playerOnGround() {
    const Player* player = currentPlayer();
    return player && (player->hitFlags & HitGround);
}

}  // namespace

void startEvent(int n) {
    traceEventStarted(n);
    setGameModeBits(EventBegun | ScriptRunning);
    interpreter.state.runState = ScriptExecuting;
    interpreter.state.charIndex = 0;
    if (!lookUp(n))
        interpreter.state.runState = ScriptIdle;
}

void jumpToEvent(int n) {
    if (!lookUp(n))
        interpreter.state.runState = ScriptIdle;
}

int runScript() {
    ScriptState& s = interpreter.state;
    bool escaped = false;
    switch (s.runState) {
    case ScriptWaitKey:
        if (gameKeys().pressed & AdvanceKeys)
            s.runState = ScriptExecuting;
        break;
    case ScriptWaitTicks:
        // A wait of 9999 never counts, so it never ends.
        if (s.waitTarget != WaitForever && ++s.tickCounter >= s.waitTarget)
            s.runState = ScriptExecuting;
        break;
    case ScriptWaitGround:
        if (playerOnGround()) {
            s.runState = ScriptExecuting;
            escaped = runStep();
        }
        break;
    case ScriptExecuting:
        escaped = runStep();
        break;
    default:
        break;
    }
    if (escaped)
        return 2;
    if (s.runState != ScriptIdle)
        setGameModeBits(ScriptRunning);
    else
        clearGameModeBits(ScriptRunning);
    return 1;
}

const ScriptState& scriptState() {
    return interpreter.state;
}

int32_t runningEventNumber() {
    return interpreter.state.runState != ScriptIdle ? interpreter.state.eventNumber : -1;
}

void resetScriptState() {
    interpreter.state = ScriptState();
    interpreter.event = nullptr;
    interpreter.eventFromStage = false;
}
