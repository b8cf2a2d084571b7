// Finding a stage in a game folder's table and reading its map files.
#include "game_stage.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/file_io.h"

// The table's size is not checked here. Whatever entries decodeStageTable returns are passed on.
bool readGameStageTable(const std::string& gameDir, std::vector<StageEntry>& entries,
                        std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(gameDir + "/data/dsmap.bin", bytes)) {
        error = gameDir + "/data/dsmap.bin cannot be read";
        return false;
    }
    entries = decodeStageTable(bytes.data(), bytes.size()).entries;
    return true;
}

// number must index entries, and findStage checks this before calling. Only the tileset and file
// names are tested here, so the other names of the entry are not.
bool stageOfTable(const std::string& gameDir, const std::vector<StageEntry>& entries, int number,
                  StageFiles& stage, std::string& error) {
    stage.gameDir = gameDir;
    stage.number = number;
    stage.entry = entries[size_t(number)];
    stage.tilesetName = fieldText(stage.entry.tileset, sizeof stage.entry.tileset);
    stage.fileName = fieldText(stage.entry.filename, sizeof stage.entry.filename);
    for (const std::string& name : {stage.tilesetName, stage.fileName}) {
        if (!isSafeStageName(name)) {
            error = "stage " + std::to_string(number) + " names a file outside its folder: " + name;
            return false;
        }
    }
    stage.paths = stageFilePaths(stage.entry);
    return true;
}

bool findStage(const std::string& gameDir, const std::string& number, StageFiles& stage,
               std::string& error) {
    std::vector<StageEntry> entries;
    if (!readGameStageTable(gameDir, entries, error))
        return false;
    char* end = nullptr;
    // Decimal text is required. Empty text, trailing characters such as "3x", negative numbers and
    // numbers at or past the entry count are refused. With 95 entries, "95" is refused. strtol
    // skips leading whitespace, so " 3" is accepted.
    long n = std::strtol(number.c_str(), &end, 10);
    if (number.empty() || *end != '\0' || n < 0 || size_t(n) >= entries.size()) {
        error = "the stage table has no stage \"" + number + "\" (0-" +
                std::to_string(entries.size()) + " exclusive)";
        return false;
    }
    return stageOfTable(gameDir, entries, int(n), stage, error);
}

bool readStageData(const StageFiles& files, bool withPlacements, StageData& data,
                   std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(files.path(files.paths.attributes), bytes)) {
        error = files.paths.attributes + " cannot be read";
        return false;
    }
    // The attributes are decoded first because decodeMap takes them. The bytes buffer is reused
    // for the map.
    decodeAttributes(bytes.data(), bytes.size(), data.attributes);
    if (!readWholeFile(files.path(files.paths.map), bytes) ||
        decodeMap(bytes.data(), bytes.size(), data.attributes, data.map) == MapTooLarge) {
        error = files.paths.map + " cannot be read as a map";
        return false;
    }
    // Cleared so that a read without placements leaves none behind from an earlier use of data.
    data.placements.clear();
    return !withPlacements || readStagePlacements(files, data.placements, error);
}

bool readStagePlacements(const StageFiles& files, std::vector<Placement>& placements,
                         std::string& error) {
    std::FILE* file = std::fopen(files.path(files.paths.placements).c_str(), "rb");
    if (file == nullptr) {
        error = files.paths.placements + " cannot be read";
        return false;
    }
    PlacementSet set;
    // Only a failed open counts as an error. The file's header and entries are passed on as
    // readPlacementsFrom leaves them.
    readPlacementsFrom(file, set);
    std::fclose(file);
    placements = set.entries;
    return true;
}
