// quill-tsc check: compiles scripts with the engine's compiler and reports
// what would go wrong in the game: unrecognised commands, event numbers
// defined twice (only the first is ever found) and jumps to events that none
// of the given files defines. The files are searched in the order given, as
// the game searches its head, stage and arms-item scripts.
#include <cstdio>
#include <map>
#include <set>

#include "quill_tsc.h"

namespace {

struct EventPlace {
    const ScriptSource* source;
    size_t offset;
};

// The argument of a jumping command that names its target event, or -1.
int jumpTargetArgument(int32_t opcode) {
    switch (opcode) {
    case OpEve: return 0;
    case OpFlj:
    case OpNcj:
    case OpTra: return 1;
    default: return -1;
    }
}

int reportUnknownCommands(const ScriptSource& source) {
    for (const UnknownCommand& unknown : source.report.unknownCommands) {
        std::printf("%s: unrecognised command \"%s\" in event %d\n",
                    placeOf(source, unknown.offset).c_str(), escapeText(unknown.name).c_str(),
                    unknown.eventNumber);
    }
    return static_cast<int>(source.report.unknownCommands.size());
}

int reportDuplicates(const ScriptSource& source, std::map<int32_t, EventPlace>& firstPlaces) {
    int problems = 0;
    for (size_t i = 0; i < source.events.size(); ++i) {
        int32_t number = source.events[i].number;
        size_t offset = source.report.eventOffsets[i];
        auto found = firstPlaces.find(number);
        if (found == firstPlaces.end()) {
            firstPlaces[number] = {&source, offset};
            continue;
        }
        std::printf("%s: event %d is defined again and never runs; the first is at %s\n",
                    placeOf(source, offset).c_str(), number,
                    placeOf(*found->second.source, found->second.offset).c_str());
        ++problems;
    }
    return problems;
}

int reportMissingTargets(const ScriptSource& source, const std::set<int32_t>& defined) {
    int problems = 0;
    for (size_t e = 0; e < source.events.size(); ++e) {
        const std::vector<ScriptCommand>& commands = source.events[e].commands;
        for (size_t k = 0; k < commands.size(); ++k) {
            int arg = jumpTargetArgument(commands[k].opcode);
            if (arg < 0 || static_cast<size_t>(arg) >= commands[k].args.size())
                continue;
            int32_t target = commands[k].args[arg];
            if (defined.count(target))
                continue;
            std::printf("%s: %s jumps to event %d, which none of the given files defines\n",
                        placeOf(source, source.report.commandOffsets[e][k]).c_str(),
                        commandName(commands[k].opcode), target);
            ++problems;
        }
    }
    return problems;
}

}  // namespace

int runCheck(const std::vector<std::string>& paths, ScriptForm form) {
    std::vector<ScriptSource> sources(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!loadSource(paths[i], form, sources[i]))
            return 2;
    }
    int problems = 0;
    std::map<int32_t, EventPlace> firstPlaces;
    size_t eventCount = 0;
    for (const ScriptSource& source : sources) {
        problems += reportUnknownCommands(source);
        problems += reportDuplicates(source, firstPlaces);
        eventCount += source.events.size();
    }
    std::set<int32_t> defined;
    for (const auto& entry : firstPlaces)
        defined.insert(entry.first);
    for (const ScriptSource& source : sources)
        problems += reportMissingTargets(source, defined);
    std::printf("%zu file(s), %zu event(s), %d problem(s)\n", sources.size(), eventCount,
                problems);
    return problems > 0 ? 1 : 0;
}
