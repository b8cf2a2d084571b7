// quill-check's stage checks: the stage table, each stage's files, its map,
// attributes and placements, and the scripts searched as the game searches
// them (the head script, the stage's own, the arms-item script).
#include <sys/stat.h>

#include <cstdio>
#include <map>

#include "entity/entity.h"
#include "entity/placements.h"
#include "game_check.h"
#include "quill_tsc.h"
#include "runtime/file_io.h"

namespace {

// Reads the stage table, then checks each stage whose names are safe: its files exist, its images
// decode, its attribute and map sizes match, and its script and placements hold up. Scripts are
// checked as a set: the head script, the stage's own script and the arms-item script, in that
// order. Problems in the stage's script are reported straight away. Problems in the shared scripts
// are counted over all stages and reported only when every check found them. checkStages fills
// GameTables, which the entity and profile checks read later.
const char* const StageTableFile = "data/dsmap.bin";
const char* const HeadScript = "data/Head.tsc";
const char* const ArmsItemScript = "data/ArmsItem.tsc";

// Only regular files count, so a folder with the expected name is reported as missing.
bool fileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string stageLabel(size_t n) {
    return "stage " + std::to_string(n);
}

// The entries are kept even when the size is wrong, and stagesRead is set whenever the file could
// be read. For example, a storedCount of 3 expects the header plus three entry sizes, and any
// extra or missing byte is reported.
bool readTable(CheckReport& report, GameTables& tables) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(report.path(StageTableFile), bytes)) {
        report.add(StageTableFile, 0, "cannot be read (\"Couldn't load mapdata!\")");
        return false;
    }
    StageTableImage table = decodeStageTable(bytes.data(), bytes.size());
    size_t expected = StageTableHeaderSize + StageEntrySize * size_t(table.storedCount);
    if (bytes.size() != expected)
        report.add(StageTableFile, 0,
                   "holds " + std::to_string(bytes.size()) + " bytes, but " +
                       std::to_string(table.storedCount) + " entries take " +
                       std::to_string(expected));
    tables.stages = table.entries;
    tables.stagesRead = true;
    return true;
}

// False (with a problem) when any name of the entry could leave its folder.
bool namesSafe(CheckReport& report, size_t n, const StageEntry& entry) {
    // Each unsafe name gets its own message. One unsafe name is enough for checkStages to skip the
    // whole stage.
    const std::pair<const char*, std::string> fields[] = {
        {"tileset", fieldText(entry.tileset, sizeof entry.tileset)},
        {"file", fieldText(entry.filename, sizeof entry.filename)},
        {"background", fieldText(entry.bgName, sizeof entry.bgName)},
        {"first sheet", fieldText(entry.npc1, sizeof entry.npc1)},
        {"second sheet", fieldText(entry.npc2, sizeof entry.npc2)},
    };
    bool safe = true;
    for (const auto& field : fields) {
        if (isSafeStageName(field.second))
            continue;
        report.add(StageTableFile, 0,
                   stageLabel(n) + ": the " + field.first + " name \"" + escapeText(field.second) +
                       "\" could lead outside its folder (\"Invalid stage file name\")");
        safe = false;
    }
    return safe;
}

void checkFilesExist(CheckReport& report, size_t n, const StageFilePaths& paths) {
    const std::pair<const char*, const std::string*> files[] = {
        {"attributes", &paths.attributes}, {"map", &paths.map},
        {"placements", &paths.placements}, {"script", &paths.script},
        {"tileset", &paths.tileset},       {"background", &paths.background},
        {"first sheet", &paths.sheet1},    {"second sheet", &paths.sheet2},
    };
    // Each missing file is reported on its own. All lines name the stage table, because that is
    // where the path comes from.
    for (const auto& file : files) {
        if (!fileExists(report.path(*file.second)))
            report.add(StageTableFile, 0,
                       stageLabel(n) + ": its " + file.first + " " + *file.second + " is missing");
    }
    const std::string* images[] = {&paths.tileset, &paths.background, &paths.sheet1, &paths.sheet2};
    int width = 0;
    int height = 0;
    // Only images that exist are decoded, so a missing image is not reported twice. The width and
    // height read here are thrown away.
    for (const std::string* image : images)
        if (fileExists(report.path(*image)) && !imageSize(report.path(*image), width, height))
            report.add(*image, 0, "is not a PNG image the game can read");
}

// Reads the attributes; false when missing.
bool checkAttributes(CheckReport& report, const std::string& rel, uint8_t attributes[AttributeCount]) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(report.path(rel), bytes))
        return false;
    // A wrong size is reported, but the bytes are still decoded, and decodeAttributes gets the
    // real size. The function returns false only when the file cannot be read.
    if (bytes.size() != AttributeCount)
        report.add(rel, 0,
                   "holds " + std::to_string(bytes.size()) + " bytes; an attribute table has " +
                       std::to_string(AttributeCount));
    decodeAttributes(bytes.data(), bytes.size(), attributes);
    return true;
}

void checkMap(CheckReport& report, const std::string& rel, const uint8_t attributes[AttributeCount]) {
    std::vector<uint8_t> bytes;
    // A missing map returns without a message, because checkFilesExist already reported it.
    if (!readWholeFile(report.path(rel), bytes))
        return;
    // A file shorter than the header fails the same test as a wrong signature.
    if (bytes.size() < MapHeaderSize || bytes[0] != 'P' || bytes[1] != 'X' || bytes[2] != 'M') {
        report.add(rel, 0, "is not a map file (it should start with \"PXM\")");
        return;
    }
    uint8_t version = mapVersion(bytes.data(), bytes.size());
    if (version != MapVersionFourLayers && version != MapVersionOneLayer) {
        report.add(rel, 0, "has the unknown map version " + std::to_string(version));
        return;
    }
    MapImage map;
    // Only MapTooLarge stops the check here. Other results fall through to the size comparison.
    if (decodeMap(bytes.data(), bytes.size(), attributes, map) == MapTooLarge) {
        report.add(rel, 0, "promises far more tiles than it holds (\"Map size does not fit the file\")");
        return;
    }
    // A one-layer map holds width * height bytes after the header. For example, 20 x 15 tiles
    // expect MapHeaderSize + 300 bytes, and the four-layer version multiplies that tile count by
    // MapLayerCount.
    size_t layers = version == MapVersionFourLayers ? MapLayerCount : 1;
    size_t expected = MapHeaderSize + layers * size_t(map.width) * size_t(map.height);
    if (bytes.size() != expected)
        report.add(rel, 0,
                   "holds " + std::to_string(bytes.size()) + " bytes, but " +
                       std::to_string(map.width) + " x " + std::to_string(map.height) +
                       " tiles take " + std::to_string(expected));
}

// The events a placement may start: the stage script's and the shared ones.
void checkPlacements(CheckReport& report, const std::string& rel, const std::set<int32_t>& events) {
    std::FILE* file = std::fopen(report.path(rel).c_str(), "rb");
    // A missing placement file is skipped here, because checkFilesExist already reported it.
    if (file == nullptr)
        return;
    PlacementSet set;
    readPlacementsFrom(file, set);
    std::fclose(file);
    // The fourth header byte must be one of the two placement versions. Otherwise no entry is
    // checked.
    if (set.header[0] != 'P' || set.header[1] != 'X' || set.header[2] != 'E' ||
        (set.header[3] != PlacementVersionOld && set.header[3] != PlacementVersionLayer)) {
        report.add(rel, 0, "is not a placement file the game reads (\"PXE\" and version 0 or 16)");
        return;
    }
    for (const Placement& p : set.entries) {
        std::string which = "placement " + std::to_string(p.index) + " at tile " +
                            std::to_string(p.tileX) + "," + std::to_string(p.tileY);
        if (p.kind < 0 || p.kind >= EntityKindCount)
            report.add(rel, 0,
                       which + ": kind " + std::to_string(p.kind) + " is outside 0-" +
                           std::to_string(EntityKindCount - 1));
        // Event 0 means the placement starts no event, so it needs no script.
        if (p.event != 0 && events.count(p.event) == 0)
            report.add(rel, 0,
                       which + ": event " + std::to_string(p.event) +
                           " is in neither the stage's script nor the shared scripts");
    }
}

// Collects every event number over all given sources, with duplicates merged.
std::set<int32_t> eventNumbers(const std::vector<const ScriptSource*>& sources) {
    std::set<int32_t> numbers;
    for (const ScriptSource* source : sources)
        for (const ScriptEvent& event : source->events)
            numbers.insert(event.number);
    return numbers;
}

// The shared scripts' problems count only when they appear beside every
// stage's script: a jump may land in whichever stage is loaded.
struct SharedProblems {
    // counts holds how many checks found each placed problem line. order keeps their first-seen
    // order for output. checks is the number of runScriptCheck calls.
    std::map<std::string, size_t> counts;
    std::vector<std::string> order;
    size_t checks = 0;
};

// A problem's line is placed by lineOf from its source and offset. It counts as the stage's own
// only when its source pointer is stageScript. With nullptr, every problem is counted as shared.
void runScriptCheck(CheckReport& report, std::vector<ScriptSource>& sources, StageScripts& stages,
                    const ScriptSource* stageScript, SharedProblems& shared) {
    for (const ScriptProblem& problem : checkScripts(sources, stages)) {
        std::string placed = lineOf(*problem.source, problem.offset) + ": " + problem.message;
        if (problem.source == stageScript) {
            report.addLine(placed);
            continue;
        }
        if (shared.counts[placed]++ == 0)
            shared.order.push_back(placed);
    }
    // Each call adds one check. A shared problem is reported only if its count reaches this total.
    ++shared.checks;
}

}  // namespace

void checkStages(CheckReport& report, GameTables& tables) {
    if (!readTable(report, tables))
        return;
    // Index 0 is the head script and index 1 is the arms-item script. A script that is missing or
    // fails to load stays an empty ScriptSource and is reported.
    std::vector<ScriptSource> sharedScripts(2);
    for (int i = 0; i < 2; ++i) {
        std::string rel = i == 0 ? HeadScript : ArmsItemScript;
        if (!fileExists(report.path(rel)) ||
            !loadSource(report.path(rel), ScriptForm::Scrambled, sharedScripts[i]))
            report.add(rel, 0, "is missing");
    }
    StageScripts stages;
    // A second read of the table gives checkScripts the stages that scripts may jump to.
    readStageTable(report.path(StageTableFile), stages);
    SharedProblems shared;
    for (size_t n = 0; n < tables.stages.size(); ++n) {
        const StageEntry& entry = tables.stages[n];
        if (!namesSafe(report, n, entry))
            continue;
        StageFilePaths paths = stageFilePaths(entry);
        checkFilesExist(report, n, paths);
        // The attributes start at zero, so the map is still decoded when the attribute file is
        // missing.
        uint8_t attributes[AttributeCount] = {};
        checkAttributes(report, paths.attributes, attributes);
        checkMap(report, paths.map, attributes);
        // Copies of the shared scripts surround the stage's script in the order the game searches.
        // sources[1] is the one loaded below.
        std::vector<ScriptSource> sources = {sharedScripts[0], ScriptSource(), sharedScripts[1]};
        // A stage whose script is missing or fails to load gets no script or placement checks.
        // checkFilesExist has already reported a missing script.
        if (!fileExists(report.path(paths.script)) ||
            !loadSource(report.path(paths.script), ScriptForm::Scrambled, sources[1]))
            continue;
        runScriptCheck(report, sources, stages, &sources[1], shared);
        checkPlacements(report, paths.placements,
                        eventNumbers({&sources[0], &sources[1], &sources[2]}));
    }
    // When no stage script was checked, the shared scripts are checked once on their own. With
    // nullptr and a single check, all their problems are reported.
    if (shared.checks == 0) {
        runScriptCheck(report, sharedScripts, stages, nullptr, shared);
    }
    for (const std::string& placed : shared.order)
        if (shared.counts[placed] == shared.checks)
            report.addLine(placed);
}
