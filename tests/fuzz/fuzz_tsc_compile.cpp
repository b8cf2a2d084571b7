// Feeds arbitrary bytes to the script loader's path: unscramble, then compile
// with a report, as the game and the script tool do.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "script/tsc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so a read past the end is caught.
    std::vector<uint8_t> bytes(data, data + size);
    unscrambleScript(bytes.data(), bytes.size());
    std::vector<ScriptEvent> events;
    CompileReport report;
    compileScript(bytes.data(), bytes.size(), events, CompileLog::Silent, &report);
    if (report.eventOffsets.size() != events.size())
        __builtin_trap();
    for (size_t i = 0; i < events.size(); ++i) {
        if (report.commandOffsets[i].size() != events[i].commands.size())
            __builtin_trap();
        for (const ScriptCommand& command : events[i].commands) {
            if (command.args.size() != static_cast<size_t>(commandArgCount(command.opcode)))
                __builtin_trap();
        }
    }
    return 0;
}
