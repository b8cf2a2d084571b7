// Shared parts of the script tool: reading scripts in either form and
// pointing at places in their text.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "script/tsc.h"

enum class ScriptForm {
    ByName,     // ".tsc" files are scrambled, every other file is plain text
    Plain,
    Scrambled,
};

// One script file, unscrambled and compiled with the engine's own compiler.
struct ScriptSource {
    std::string path;
    std::vector<uint8_t> plain;
    std::vector<ScriptEvent> events;
    CompileReport report;
};

// Reads a whole file; false (with a message on stderr) when it cannot.
bool readFileBytes(const std::string& path, std::vector<uint8_t>& bytes);

// Writes a file through a temporary file renamed over it; false on failure.
bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// Reads, unscrambles if needed and compiles a script; false when unreadable.
bool loadSource(const std::string& path, ScriptForm form, ScriptSource& source);

// "path:line:column" of a byte offset; lines and columns count from 1.
std::string placeOf(const ScriptSource& source, size_t offset);

// Text with \r \n \t \" \\ escaped and every other byte outside 0x20-0x7E
// written as \xHH.
std::string escapeText(const std::string& text);

// "path:line" of a byte offset, for reports without a column.
std::string lineOf(const ScriptSource& source, size_t offset);

// One problem found by checkScripts, at a byte offset of a script.
struct ScriptProblem {
    const ScriptSource* source;
    size_t offset;
    std::string message;  // without the place
};

// The stage table's stage scripts, read as the <TRA commands load them.
struct StageScripts {
    bool active = false;
    std::string dataDir;                 // the folder holding the table
    std::vector<std::string> fileNames;  // per stage
    std::map<int32_t, std::set<int32_t>> events;
};

// Reads the stage file names of a stage table; false when unreadable.
bool readStageTable(const std::string& path, StageScripts& stages);

// Checks scripts searched in the given order, as the game searches its head,
// stage and arms-item scripts: unrecognised commands, events defined twice,
// jumps to missing events (with an active table, a <TRA's event is looked up
// in the script of the stage it loads) and text lines wider than the message
// box. Problems come in that order, file by file.
std::vector<ScriptProblem> checkScripts(const std::vector<ScriptSource>& sources, StageScripts& stages);

// The subcommands; each returns the process exit code.
// check: with a stage table (empty: none), <TRA targets are looked up in the
// script of the stage they load.
int runCheck(const std::vector<std::string>& paths, ScriptForm form, const std::string& table);
int runDump(const std::string& path, ScriptForm form);
