// quill-tsc check: compiles scripts with the engine's compiler and reports
// what would go wrong in the game: unrecognised commands, event numbers
// defined twice (only the first is ever found), jumps to events that none
// of the given files defines and text lines wider than the message box. The files are searched in the order given, as
// the game searches its head, stage and arms-item scripts. With a stage
// table, a <TRA's event is looked up where the game looks for it once the
// stage has changed: in the script of the stage it loads and in the shared
// scripts given (files named Head or ArmsItem, whatever their extension),
// the <TRA's own file included when it is one of them. Any other file given
// is a stage script, which the <TRA replaces.
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "quill_tsc.h"

#include "runtime/file_io.h"
#include "script/message_box.h"
#include "stage/stage_files.h"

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

void reportUnknownCommands(const ScriptSource& source, std::vector<ScriptProblem>& problems) {
    for (const UnknownCommand& unknown : source.report.unknownCommands) {
        problems.push_back({&source, unknown.offset,
                            "unrecognised command \"" + escapeText(unknown.name) + "\" in event " +
                                std::to_string(unknown.eventNumber)});
    }
}

void reportDuplicates(const ScriptSource& source, std::map<int32_t, EventPlace>& firstPlaces,
                      std::vector<ScriptProblem>& problems) {
    for (size_t i = 0; i < source.events.size(); ++i) {
        int32_t number = source.events[i].number;
        size_t offset = source.report.eventOffsets[i];
        auto found = firstPlaces.find(number);
        if (found == firstPlaces.end()) {
            firstPlaces[number] = {&source, offset};
            continue;
        }
        problems.push_back({&source, offset,
                            "event " + std::to_string(number) +
                                " is defined again and never runs; the first is at " +
                                placeOf(*found->second.source, found->second.offset)});
    }
}

// The events of stage n's script; false with a reason when it has none.
bool stageEvents(StageScripts& stages, int32_t n, const std::set<int32_t>*& events, std::string& why) {
    if (n < 0 || size_t(n) >= stages.fileNames.size()) {
        why = "the table has no stage " + std::to_string(n);
        return false;
    }
    if (!isSafeStageName(stages.fileNames[size_t(n)])) {
        why = "stage " + std::to_string(n) + "'s file name \"" +
              escapeText(stages.fileNames[size_t(n)]) + "\" is not allowed";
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

void reportMissingTargets(const ScriptSource& source, const std::set<int32_t>& defined,
                          const std::set<int32_t>& shared, StageScripts& stages,
                          std::vector<ScriptProblem>& problems) {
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
            problems.push_back({&source, source.report.commandOffsets[e][k],
                                std::string(commandName(commands[k].opcode)) + " jumps to event " +
                                    std::to_string(target) + ", " + why});
        }
    }
}

// Lines of message text longer than the box shows, as the interpreter types
// them: a message command starts an empty box, <CLR empties it, CR or LF
// breaks the line (taking the next character with it) and <CLO hides it.
void reportLongLines(const ScriptSource& source, std::vector<ScriptProblem>& problems) {
    for (size_t e = 0; e < source.events.size(); ++e) {
        const std::vector<ScriptCommand>& commands = source.events[e].commands;
        bool shown = false;
        int column = 0;
        for (size_t k = 0; k < commands.size(); ++k) {
            const ScriptCommand& command = commands[k];
            int32_t op = command.opcode;
            if (op == OpMsg || op == OpMs2 || op == OpMs3 || op == OpClr) {
                shown = shown || op != OpClr;
                column = 0;
            } else if (op == OpClo) {
                shown = false;
            }
            if (op != OpText || !shown || command.text == "???")
                continue;
            bool reported = false;
            for (size_t i = 0; i < command.text.size(); ++i) {
                char c = command.text[i];
                if (c == '\0')
                    break;
                if (c == '\r' || c == '\n') {
                    column = 0;
                    reported = false;
                    ++i;
                    continue;
                }
                if (++column == MessageLineCharacters + 1 && !reported) {
                    problems.push_back({&source, source.report.commandOffsets[e][k] + i,
                                        "text line is wider than the message box (" +
                                            std::to_string(MessageLineCharacters) +
                                            " characters)"});
                    reported = true;
                }
            }
        }
    }
}

}  // namespace

bool readStageTable(const std::string& path, StageScripts& stages) {
    std::vector<uint8_t> bytes;
    if (!readFileBytes(path, bytes))
        return false;
    for (const StageEntry& entry : decodeStageTable(bytes.data(), bytes.size()).entries)
        stages.fileNames.push_back(fieldText(entry.filename, sizeof entry.filename));
    size_t slash = path.find_last_of('/');
    stages.dataDir = slash == std::string::npos ? "." : path.substr(0, slash);
    stages.active = true;
    return true;
}

std::vector<ScriptProblem> checkScripts(const std::vector<ScriptSource>& sources, StageScripts& stages) {
    std::vector<ScriptProblem> problems;
    std::map<int32_t, EventPlace> firstPlaces;
    for (const ScriptSource& source : sources) {
        reportUnknownCommands(source, problems);
        reportDuplicates(source, firstPlaces, problems);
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
        reportMissingTargets(source, defined, shared, stages, problems);
    for (const ScriptSource& source : sources)
        reportLongLines(source, problems);
    return problems;
}

int runCheck(const std::vector<std::string>& paths, ScriptForm form, const std::string& table) {
    StageScripts stages;
    if (!table.empty() && !readStageTable(table, stages))
        return 2;
    std::vector<ScriptSource> sources(paths.size());
    size_t eventCount = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!loadSource(paths[i], form, sources[i]))
            return 2;
        eventCount += sources[i].events.size();
    }
    std::vector<ScriptProblem> problems = checkScripts(sources, stages);
    for (const ScriptProblem& problem : problems)
        std::printf("%s: %s\n", placeOf(*problem.source, problem.offset).c_str(),
                    problem.message.c_str());
    std::printf("%zu file(s), %zu event(s), %zu problem(s)\n", sources.size(), eventCount,
                problems.size());
    return problems.empty() ? 0 : 1;
}
