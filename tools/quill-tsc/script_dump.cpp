// quill-tsc dump: the compiled events of one script in a stable text form.
//
//   #0200                  an event, its number in decimal (at least 4 digits)
//   <FLJ 100 200           a command: its name and its arguments in decimal
//   text "Hi\r\n"          a text run, escaped as escapeText does
#include <cstdio>

#include "quill_tsc.h"

namespace {

void dumpCommand(const ScriptCommand& command) {
    if (command.opcode == OpText) {
        std::printf("text \"%s\"\n", escapeText(command.text).c_str());
        return;
    }
    std::printf("%s", commandName(command.opcode));
    for (int32_t arg : command.args)
        std::printf(" %d", arg);
    std::printf("\n");
}

}  // namespace

int runDump(const std::string& path, ScriptForm form) {
    ScriptSource source;
    if (!loadSource(path, form, source))
        return 2;
    for (const ScriptEvent& event : source.events) {
        std::printf("#%04d\n", event.number);
        for (const ScriptCommand& command : event.commands)
            dumpCommand(command);
    }
    return std::fflush(stdout) == 0 ? 0 : 2;
}
