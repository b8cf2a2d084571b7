// The three event lists and the loading of script files into them.
#include <string>

#include "runtime/file_io.h"
#include "runtime/log.h"
#include "script/tsc.h"

namespace {

// Holds the three event lists that every function below reads or replaces. A pointer into one of
// these vectors stops being valid once that list is cleared or replaced, and the two generation
// counters tell callers when that has happened.
struct ScriptLists {
    std::vector<ScriptEvent> head;
    std::vector<ScriptEvent> stage;
    std::vector<ScriptEvent> armsItem;
    uint32_t stageGeneration = 0;   // counts replacements of the stage list
    uint32_t commonGeneration = 0;  // counts loads and releases of the shared lists
};

ScriptLists scriptLists;

// Reads, unscrambles and compiles one stored script into `events`. Returns
// the parse-error flag; a file that cannot be opened ends the program.
bool loadScriptFile(const char* path, std::vector<ScriptEvent>& events,
                    const std::string& missingText) {
    std::vector<uint8_t> data;
    if (!readWholeFile(path, data))
        fatalError(missingText.c_str());
    // Unscrambling works in place on the bytes just read, and compiling must come after it.
    unscrambleScript(data.data(), data.size());
    return compileScript(data.data(), data.size(), events);
}

// Linear scan that returns the first event numbered n, so of duplicates the earlier one wins;
// nullptr when none matches.
const ScriptEvent* findIn(const std::vector<ScriptEvent>& events, int32_t n) {
    for (const ScriptEvent& event : events) {
        if (event.number == n)
            return &event;
    }
    return nullptr;
}

}  // namespace

void loadCommonScripts() {
    ++scriptLists.commonGeneration;
    if (loadScriptFile("data/Head.tsc", scriptLists.head, "Can't find head.tsc!"))
        logMessage("Parse error in: Head.tsc");
    if (loadScriptFile("data/ArmsItem.tsc", scriptLists.armsItem, "Can't find ArmsItem.tsc!"))
        logMessage("Parse error in: ArmsItem.tsc");
}

void loadStageScript(const char* path) {
    // Clearing the list invalidates any event pointer into the old stage list, and the generation
    // bump signals this.
    scriptLists.stage.clear();
    ++scriptLists.stageGeneration;
    if (loadScriptFile(path, scriptLists.stage, std::string("Can't find ") + path))
        logMessagef("Parse error in: %s", path);
}

const ScriptEvent* findEvent(int32_t n) {
    // The search order is head, then stage, then armsItem: if 500 is numbered in both head and
    // stage, the head event is returned.
    if (const ScriptEvent* event = findIn(scriptLists.head, n))
        return event;
    if (const ScriptEvent* event = findIn(scriptLists.stage, n))
        return event;
    return findIn(scriptLists.armsItem, n);
}

const ScriptEvent* findStageEvent(int32_t n) {
    return findIn(scriptLists.stage, n);
}

const std::vector<ScriptEvent>& headEvents() {
    return scriptLists.head;
}

const std::vector<ScriptEvent>& stageEvents() {
    return scriptLists.stage;
}

const std::vector<ScriptEvent>& armsItemEvents() {
    return scriptLists.armsItem;
}

uint32_t stageScriptGeneration() {
    return scriptLists.stageGeneration;
}

uint32_t commonScriptGeneration() {
    return scriptLists.commonGeneration;
}

bool isStageEvent(const ScriptEvent* event) {
    const std::vector<ScriptEvent>& stage = scriptLists.stage;
    // True only for a pointer into the current stage list's storage. An empty list, or a pointer
    // into head or armsItem, gives false.
    return !stage.empty() && event >= stage.data() && event < stage.data() + stage.size();
}

void releaseScripts() {
    ScriptLists released;
    // Both counters move past their old values even though the lists become empty, so callers that
    // held the previous generation see a change.
    released.stageGeneration = scriptLists.stageGeneration + 1;
    released.commonGeneration = scriptLists.commonGeneration + 1;
    scriptLists = std::move(released);
}
