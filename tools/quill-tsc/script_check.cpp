// quill-tsc check: compiles scripts with the engine's compiler and reports
// what would go wrong in the game: unrecognised commands, event numbers
// defined twice (only the first is ever found) and jumps to events that none
// of the given files defines. The files are searched in the order given, as
// the game searches its head, stage and arms-item scripts. With a stage
// table, a <TRA's event is looked up where the game looks for it once the
// stage has changed: in the script of the stage it loads and in the shared
// scripts given (files named Head or ArmsItem, whatever their extension),
// the <TRA's own file included when it is one of them. Any other file given
// is a stage script, which the <TRA replaces.
#include <cstdio>
#include <cstring>
#include <fstream>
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

// Event numbers of the stage scripts that <TRA commands load, by stage.
struct StageScripts {
    bool active = false;
    std::string dataDir;                // the folder holding the table
    std::vector<std::string> fileNames;  // per stage
    std::map<int32_t, std::set<int32_t>> events;
};

// Reads the names of the stages' files from a table (a 32-bit count, then
// 116-byte entries with the file name at byte 16).
bool readStageTable(const std::string& path, StageScripts& stages) {
    std::vector<uint8_t> bytes;
    if (!readFileBytes(path, bytes) || bytes.size() < 4)
        return false;
    uint32_t count = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
    for (uint32_t n = 0; n < count && 4 + 116 * (size_t(n) + 1) <= bytes.size(); ++n) {
        const char* name = reinterpret_cast<const char*>(&bytes[4 + 116 * n + 16]);
        stages.fileNames.push_back(std::string(name, strnlen(name, 16)));
    }
    size_t slash = path.find_last_of('/');
    stages.dataDir = slash == std::string::npos ? "." : path.substr(0, slash);
    stages.active = true;
    return true;
}

// The events of stage n's script; false with a reason when it has none.
bool stageEvents(StageScripts& stages, int32_t n, const std::set<int32_t>*& events, std::string& why) {
    if (n < 0 || size_t(n) >= stages.fileNames.size()) {
        why = "the table has no stage " + std::to_string(n);
        return false;
    }
    auto found = stages.events.find(n);
    if (found == stages.events.end()) {
        std::string path = stages.dataDir + "/Stage/" + stages.fileNames[size_t(n)] + ".tsc";
        ScriptSource script;
        if (!std::ifstream(path) || !loadSource(path, ScriptForm::Scrambled, script)) {
            why = "stage " + std::to_string(n) + " has no script " + path;
            return false;
        }
        std::set<int32_t> numbers;
        for (const ScriptEvent& event : script.events)
            numbers.insert(event.number);
        found = stages.events.emplace(n, numbers).first;
    }
    events = &found->second;
    return true;
}

// True for the head and arms-item scripts, which stay loaded through a
// change of stage: the file's name without folder and extension.
bool isSharedScript(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    return name == "Head" || name == "ArmsItem";
}

// A <TRA to stage a, event b: found in that stage's script or in a shared
// script given.
bool traTargetFound(const ScriptCommand& command, const std::set<int32_t>& shared,
                    StageScripts& stages, std::string& why) {
    const std::set<int32_t>* events = nullptr;
    if (!stageEvents(stages, command.args[0], events, why))
        return false;
    why = "which neither stage " + std::to_string(command.args[0]) + "'s script nor the shared scripts define";
    return events->count(command.args[1]) || shared.count(command.args[1]);
}

int reportMissingTargets(const ScriptSource& source, const std::set<int32_t>& defined,
                         const std::set<int32_t>& shared, StageScripts& stages) {
    int problems = 0;
    for (size_t e = 0; e < source.events.size(); ++e) {
        const std::vector<ScriptCommand>& commands = source.events[e].commands;
        for (size_t k = 0; k < commands.size(); ++k) {
            int arg = jumpTargetArgument(commands[k].opcode);
            if (arg < 0 || static_cast<size_t>(arg) >= commands[k].args.size())
                continue;
            int32_t target = commands[k].args[arg];
            std::string why = "which none of the given files defines";
            bool tra = stages.active && commands[k].opcode == OpTra;
            if (tra ? traTargetFound(commands[k], shared, stages, why) : defined.count(target) > 0)
                continue;
            std::printf("%s: %s jumps to event %d, %s\n",
                        placeOf(source, source.report.commandOffsets[e][k]).c_str(),
                        commandName(commands[k].opcode), target, why.c_str());
            ++problems;
        }
    }
    return problems;
}

}  // namespace

int runCheck(const std::vector<std::string>& paths, ScriptForm form, const std::string& table) {
    StageScripts stages;
    if (!table.empty() && !readStageTable(table, stages))
        return 2;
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
    std::set<int32_t> shared;
    for (const ScriptSource& source : sources) {
        if (isSharedScript(source.path)) {
            for (const ScriptEvent& event : source.events)
                shared.insert(event.number);
        }
    }
    for (const ScriptSource& source : sources)
        problems += reportMissingTargets(source, defined, shared, stages);
    std::printf("%zu file(s), %zu event(s), %d problem(s)\n", sources.size(), eventCount,
                problems);
    return problems > 0 ? 1 : 0;
}
