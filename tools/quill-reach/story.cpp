// The events' effect on progress, read from the compiled scripts.
#include "story.h"

#include <climits>
#include <string>

#include "entity/entity.h"
#include "script/flags.h"
#include "script/tsc.h"
#include "stage/stage_table.h"

namespace {

// Far more commands than any event of the game runs: a loop of jumps stops.
const int MaxCommands = 10000;
// Entity positions are in units of TileUnits per tile, so tile 3 becomes 3 * 8192 = 24576.
const int32_t TileUnits = 8192;
const uint32_t ScriptSpawnBit = 0x8000;
// What carryOut answers besides an event to jump to.
const int32_t GoOn = INT32_MIN;
// Both markers sit at the bottom of the int32 range, and runEventForProgress checks for them
// before it treats an answer as an event number to jump to.
const int32_t Stop = INT32_MIN + 1;

// Each note adds a leading space, then the label, then the number: "flag +" and 10 append " flag
// +10".
void note(std::string& changes, const char* what, int32_t value) {
    changes += " ";
    changes += what;
    changes += std::to_string(value);
}

// The command on the entities, as the interpreter hands it on.
void entityChange(const ScriptCommand& c) {
    // Arguments the command lacks are passed as 0, so a one-argument <DNP still fills a1 to a3.
    EntityCommandArgs args;
    const size_t n = c.args.size();
    args.a0 = n > 0 ? c.args[0] : 0;
    args.a1 = n > 1 ? c.args[1] : 0;
    args.a2 = n > 2 ? c.args[2] : 0;
    args.a3 = n > 3 ? c.args[3] : 0;
    switch (c.opcode) {
    case OpAnp: entityCommand(SetEntityState, args); break;
    case OpCnp: entityCommand(ChangeEntityKind, args); break;
    case OpDnp: entityCommand(KillEntity, args); break;
    case OpDna: entityCommand(KillEntityKind, args); break;
    case OpSnp:
    case OpInp:
        // The script gives a tile, which is scaled to entity units here. Only <INP marks the new
        // entity with ScriptSpawnBit; <SNP leaves its bits as spawnEntity set them.
        if (Entity* e = spawnEntity(args.a0, args.a1 * TileUnits, args.a2 * TileUnits, 0, 0,
                                    args.a3, nullptr, 2)) {
            if (c.opcode == OpInp)
                e->bits |= ScriptSpawnBit;
        }
        break;
    default: break;
    }
}

// Carries out one command: GoOn to run the next command, Stop, or the event
// to jump to.
int32_t carryOut(const ScriptCommand& c, Progress& p, std::string& changes, Transfer& away) {
    // A missing argument reads as 0, so <EVE with no argument jumps to event 0.
    const int32_t a = c.args.empty() ? 0 : c.args[0];
    const int32_t b = c.args.size() > 1 ? c.args[1] : 0;
    switch (c.opcode) {
    case OpFlPlus: setFlag(uint32_t(a)); note(changes, "flag +", a); break;
    case OpFlMinus: clearFlag(uint32_t(a)); note(changes, "flag -", a); break;
    case OpFlj: return testFlag(uint32_t(a)) ? b : GoOn;
    case OpNcj: return entityCommand(FindEntityKind, EntityCommandArgs{a, 0, 0, 0}) ? b : GoOn;
    case OpEve: return a;
    case OpEqPlus: p.equip |= a; note(changes, "equip +", a); break;
    // Only the given bits are cleared: with equip 6 (binary 110), <EQ-2 leaves 4.
    case OpEqMinus: p.equip &= ~a; note(changes, "equip -", a); break;
    case OpAmPlus:
        // A weapon is noted only when it is new, but <AM- notes a removal even when the weapon was
        // not held.
        if (p.weapons.insert(a).second)
            note(changes, "weapon +", a);
        break;
    case OpAmMinus: p.weapons.erase(a); note(changes, "weapon -", a); break;
    case OpMlPlus: p.maxLife += a; note(changes, "max life +", a); break;
    case OpEnd: return Stop;
    case OpEsc: p.ended = true; changes += " the game ends"; return Stop;
    case OpTra:
        // The transfer is written into `away` before Stop, which is how runEventForProgress hands
        // it back to its caller.
        away = Transfer{a, b, c.args[2], c.args[3]};
        return Stop;
    default: entityChange(c); break;
    }
    return GoOn;
}

// A depth-first search that follows both ways of every conditional jump. `seen` is shared by all
// the branches, so an event is explored at most once and a loop of jumps ends with false.
bool leadsAway(int32_t n, std::set<int32_t>& seen) {
    if (!seen.insert(n).second)
        return false;
    const ScriptEvent* event = findEvent(n);
    if (event == nullptr)
        return false;
    for (const ScriptCommand& c : event->commands) {
        if (c.opcode == OpTra)
            return true;
        // The jump's target is searched first. When it finds no <TRA, the search goes on down this
        // event, because the condition may fail.
        if ((c.opcode == OpFlj || c.opcode == OpNcj) && leadsAway(c.args[1], seen))
            return true;
        // <EVE never returns here, so the commands after it in this event are not searched.
        if (c.opcode == OpEve)
            return leadsAway(c.args[0], seen);
        if (c.opcode == OpEnd || c.opcode == OpEsc)
            return false;
    }
    return false;
}

void collectTransfers(const std::vector<ScriptEvent>& events, int32_t stage,
                      std::vector<Transfer>& out) {
    for (const ScriptEvent& e : events) {
        for (const ScriptCommand& c : e.commands) {
            // Only the destination stage is compared; the whole <TRA, with its event and tile, is
            // copied out.
            if (c.opcode == OpTra && c.args[0] == stage)
                out.push_back(Transfer{c.args[0], c.args[1], c.args[2], c.args[3]});
        }
    }
}

}  // namespace

Transfer runEventForProgress(int32_t n, Progress& progress, std::string& changes) {
    Transfer away;
    const ScriptEvent* event = findEvent(n);
    size_t index = 0;
    // `run` counts every command carried out, across jumps as well, so a script that keeps jumping
    // stops after MaxCommands. A jump to an event findEvent cannot find ends the loop with `away`
    // still at stage -1.
    for (int run = 0; event != nullptr && run < MaxCommands; ++run) {
        if (index >= event->commands.size())
            break;
        const int32_t next = carryOut(event->commands[index], progress, changes, away);
        if (next == Stop)
            break;
        if (next == GoOn) {
            ++index;
            continue;
        }
        // Jumps start the target event at its first command. Every jump goes through findEvent.
        event = findEvent(next);
        index = 0;
    }
    return away;
}

bool eventLeadsAway(int32_t n) {
    std::set<int32_t> seen;
    return leadsAway(n, seen);
}

std::vector<Transfer> transfersTo(int32_t stage) {
    std::vector<Transfer> out;
    // The results come in search order: head, then arms-item, then each stage from 0 upward.
    collectTransfers(headEvents(), stage, out);
    collectTransfers(armsItemEvents(), stage, out);
    for (int32_t s = 0; s < stageCount(); ++s) {
        const std::string path = std::string("data/Stage/") + stageEntry(s).filename + ".tsc";
        // Each load replaces the stage script that was loaded before, so only the last stage's
        // script is left loaded afterwards.
        loadStageScript(path.c_str());
        collectTransfers(stageEvents(), stage, out);
    }
    return out;
}
