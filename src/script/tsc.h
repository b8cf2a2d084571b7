// Event scripts: the stored (scrambled) script files, their compilation into
// numbered events of commands and text runs, and the three event lists the
// interpreter runs from — the shared head and arms-item scripts, loaded once,
// and the current stage's script, replaced by every stage load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Command opcodes: the position of each command in the command table.
enum ScriptOpcode : int32_t {
    OpText = 0,  // a text run, or an unrecognised command (text "???")
    OpAePlus, OpAmPlus, OpAmMinus, OpAmj, OpAnp, OpBoa, OpBsl, OpCat, OpCil,
    OpClo, OpClr, OpCmp, OpCmu, OpCnp, OpCps, OpCre, OpCss, OpDie, OpDna,
    OpDnp, OpEcj, OpEnd, OpEqPlus, OpEqMinus, OpEsc, OpEve, OpFac, OpFai,
    OpFao, OpFlPlus, OpFlMinus, OpFla, OpFlj, OpFmu, OpFob, OpFom, OpFon,
    OpFre, OpGit, OpHmc, OpImg, OpIni, OpInp, OpItPlus, OpItMinus, OpItj,
    OpKey, OpLdp, OpLiv, OpLiPlus, OpMlPlus, OpMlp, OpMm0, OpMna, OpMnp,
    OpMov, OpMpj, OpMpPlus, OpMs2, OpMs3, OpMsg, OpMyb, OpMyd, OpNcj, OpNod,
    OpNum, OpPri, OpPsPlus, OpQua, OpRmu, OpSat, OpSil, OpSkPlus, OpSkMinus,
    OpSkj, OpSlp, OpSmc, OpSmp, OpSnp, OpSou, OpSps, OpSss, OpStc, OpSvp,
    OpTam, OpTra, OpTur, OpUni, OpUnj, OpVar, OpVaj, OpVao, OpVaz, OpRnd,
    OpWai, OpWas, OpYnj, OpZam, OpCtb, OpCin, OpStr,
};
constexpr int32_t ScriptCommandCount = 101;
static_assert(OpStr == ScriptCommandCount, "the command table has 101 entries");

struct ScriptCommand {
    int32_t opcode;             // OpText, or 1..101
    std::string text;           // a text run's characters; a command's name with "<"; "???"
    std::vector<int32_t> args;  // parsed arguments, as many as the command takes
};

struct ScriptEvent {
    int32_t number;
    std::vector<ScriptCommand> commands;  // source order, ending command included
};

// The four-character name ("<MSG") of a command, or nullptr outside 1..101.
const char* commandName(int32_t opcode);

// How many four-character arguments a command takes (0 outside 1..101).
int commandArgCount(int32_t opcode);

// The opcode whose name matches the given characters exactly, or 0.
int32_t findCommand(const char* name, size_t length);

// True for the commands that end an event's body: END, EVE, TRA and ESC.
bool endsEvent(int32_t opcode);

// The script number of a field: "x" then base-16 digits (at most nine count),
// otherwise decimal digits (at most eleven count); every character is worth
// its code minus that of "0", so "A" is 17 and "-" is -3. Wraps to 32 bits.
int32_t parseNumber(const char* text, size_t length);

// parseNumber of a NUL-terminated text (the editors' number fields).
int32_t parseNumber(const char* text);

// The key of a stored script: its byte at position length / 2 (0 when empty).
uint8_t scriptKey(const uint8_t* data, size_t length);

// Turns a stored script into plain text in place: subtracts the key from
// every byte but the key byte itself.
void unscrambleScript(uint8_t* data, size_t length);

// The inverse of unscrambleScript: adds the plain text's middle byte (which
// becomes the key) to every other byte. Returns the key.
uint8_t scrambleScript(uint8_t* data, size_t length);

// Where the compiler found what: offsets into the plain text, for tools.
struct UnknownCommand {
    std::string name;     // the characters taken as the name (up to four)
    size_t offset;        // of its "<"
    int32_t eventNumber;
};
struct CompileReport {
    std::vector<UnknownCommand> unknownCommands;
    std::vector<size_t> eventOffsets;                 // of each compiled event's "#"
    std::vector<std::vector<size_t>> commandOffsets;  // per event, of each command
};

enum class CompileLog {
    Write,   // unknown commands and their events go to the log file
    Silent,  // nothing is logged (tools, fuzzing)
};

// Compiles plain script text, appending its events to `events`. Returns the
// file's parse-error flag: true when it held an unrecognised command.
bool compileScript(const uint8_t* text, size_t length, std::vector<ScriptEvent>& events,
                   CompileLog log = CompileLog::Write, CompileReport* report = nullptr);

// Loads data/Head.tsc into the head events, then data/ArmsItem.tsc into the
// arms-item events, appending; a missing file is fatal.
void loadCommonScripts();

// Replaces the stage events with the compiled script at path; a missing file
// is fatal.
void loadStageScript(const char* path);

// The first event numbered n: head events first, then stage events, then
// arms-item events; nullptr when none has it.
const ScriptEvent* findEvent(int32_t n);

// The first event numbered n in the stage list alone; nullptr when none has it.
const ScriptEvent* findStageEvent(int32_t n);

// The three event lists, in file order.
const std::vector<ScriptEvent>& headEvents();
const std::vector<ScriptEvent>& stageEvents();
const std::vector<ScriptEvent>& armsItemEvents();

// Counts how often the stage list was replaced: an event held from it is
// valid only while the count is unchanged.
uint32_t stageScriptGeneration();
// Counts how often the head and arms-item lists were loaded or released: an
// event held from them is valid only while the count is unchanged.
uint32_t commonScriptGeneration();
// True when event points into the current stage list.
bool isStageEvent(const ScriptEvent* event);

// Empties all three event lists.
void releaseScripts();
