// The command table of the script language: names and argument counts,
// indexed by opcode. Names match exactly, case included.
#include <cstring>

#include "script/tsc.h"

namespace {

// One command: its name as written in script text, "<" included, and how many four-character
// arguments the compiler reads after it.
struct CommandInfo {
    const char* name;
    int argCount;
};

// Entry k is opcode k + 1. Alphabetical up to UNJ, except that LIV comes
// before LI+ and MPJ before MP+; VAR to STR follow in their own order.
constexpr CommandInfo commandTable[] = {
    {"<AE+", 0}, {"<AM+", 2}, {"<AM-", 1}, {"<AMJ", 2}, {"<ANP", 3},
    {"<BOA", 1}, {"<BSL", 1}, {"<CAT", 0}, {"<CIL", 0}, {"<CLO", 0},
    {"<CLR", 0}, {"<CMP", 3}, {"<CMU", 1}, {"<CNP", 3}, {"<CPS", 0},
    {"<CRE", 0}, {"<CSS", 0}, {"<DIE", 1}, {"<DNA", 1}, {"<DNP", 1},
    {"<ECJ", 2}, {"<END", 0}, {"<EQ+", 1}, {"<EQ-", 1}, {"<ESC", 0},
    {"<EVE", 1}, {"<FAC", 1}, {"<FAI", 1}, {"<FAO", 1}, {"<FL+", 1},
    {"<FL-", 1}, {"<FLA", 0}, {"<FLJ", 2}, {"<FMU", 0}, {"<FOB", 0},
    {"<FOM", 1}, {"<FON", 2}, {"<FRE", 0}, {"<GIT", 1}, {"<HMC", 0},
    {"<IMG", 1}, {"<INI", 0}, {"<INP", 3}, {"<IT+", 1}, {"<IT-", 1},
    {"<ITJ", 2}, {"<KEY", 0}, {"<LDP", 0}, {"<LIV", 0}, {"<LI+", 1},
    {"<ML+", 1}, {"<MLP", 0}, {"<MM0", 0}, {"<MNA", 0}, {"<MNP", 4},
    {"<MOV", 2}, {"<MPJ", 1}, {"<MP+", 1}, {"<MS2", 0}, {"<MS3", 0},
    {"<MSG", 0}, {"<MYB", 1}, {"<MYD", 1}, {"<NCJ", 2}, {"<NOD", 0},
    {"<NUM", 1}, {"<PRI", 0}, {"<PS+", 2}, {"<QUA", 1}, {"<RMU", 0},
    {"<SAT", 0}, {"<SIL", 1}, {"<SK+", 1}, {"<SK-", 1}, {"<SKJ", 2},
    {"<SLP", 0}, {"<SMC", 0}, {"<SMP", 2}, {"<SNP", 4}, {"<SOU", 1},
    {"<SPS", 0}, {"<SSS", 1}, {"<STC", 0}, {"<SVP", 0}, {"<TAM", 3},
    {"<TRA", 4}, {"<TUR", 0}, {"<UNI", 1}, {"<UNJ", 1}, {"<VAR", 2},
    {"<VAJ", 0}, {"<VAO", 2}, {"<VAZ", 2}, {"<RND", 3}, {"<WAI", 1},
    {"<WAS", 0}, {"<YNJ", 0}, {"<ZAM", 0}, {"<CTB", 0}, {"<CIN", 3},
    {"<STR", 2},
};
// Adding or removing an entry without changing ScriptCommandCount stops the build, but the entry
// order must still match the opcode enum by hand.
static_assert(sizeof commandTable / sizeof commandTable[0] == ScriptCommandCount,
              "one table entry per opcode");

// Opcode 0 (OpText) has no table entry, so only 1..ScriptCommandCount may index the table, as
// opcode - 1.
bool isCommandOpcode(int32_t opcode) {
    return opcode >= 1 && opcode <= ScriptCommandCount;
}

}  // namespace

const char* commandName(int32_t opcode) {
    return isCommandOpcode(opcode) ? commandTable[opcode - 1].name : nullptr;
}

int commandArgCount(int32_t opcode) {
    return isCommandOpcode(opcode) ? commandTable[opcode - 1].argCount : 0;
}

// Only an exact four-byte name matches: a name cut short by the end of the text returns 0, and
// memcmp compares case, so "<msg" is unknown.
int32_t findCommand(const char* name, size_t length) {
    if (length != 4)
        return 0;
    // A linear scan that returns the lowest matching opcode; the compiler runs it once for each
    // "<".
    for (int32_t opcode = 1; opcode <= ScriptCommandCount; ++opcode) {
        if (std::memcmp(commandTable[opcode - 1].name, name, 4) == 0)
            return opcode;
    }
    return 0;
}

// The compiler ends an event after any of these four, so any text that follows is skipped up to
// the next "#".
bool endsEvent(int32_t opcode) {
    return opcode == OpEnd || opcode == OpEve || opcode == OpTra || opcode == OpEsc;
}
