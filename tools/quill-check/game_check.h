// Shared parts of quill-check: the list of problems found and the game
// folder's files.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "stage/stage_files.h"

// Every problem found, in order, each once.
struct CheckReport {
    std::string gameDir;
    std::vector<std::string> lines;
    std::set<std::string> seen;

    // Adds "GAME_DIR/rel:line: message".
    void add(const std::string& rel, int line, const std::string& message);
    // Adds an already placed "path:line: message".
    void addLine(const std::string& placed);
    std::string path(const std::string& rel) const { return gameDir + "/" + rel; }
};

// The stage table as the game reads it, with the sheets each stage names.
struct GameTables {
    std::vector<StageEntry> stages;
    bool stagesRead = false;
};

// Width and height of an image read as the game reads it; false when the
// file is missing or cannot be decoded.
bool imageSize(const std::string& path, int& width, int& height);

// The checks, each adding what it finds to the report.
void checkStages(CheckReport& report, GameTables& tables);
void checkEntityTable(CheckReport& report, const GameTables& tables);
void checkEntityInfo(CheckReport& report, const GameTables& tables);
void checkProfiles(CheckReport& report, const GameTables& tables);
