// Shared parts of the script tool: reading scripts in either form and
// pointing at places in their text.
#pragma once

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

// The subcommands; each returns the process exit code.
// check: with a stage table (empty: none), <TRA targets are looked up in the
// script of the stage they load.
int runCheck(const std::vector<std::string>& paths, ScriptForm form, const std::string& table);
int runDump(const std::string& path, ScriptForm form);
