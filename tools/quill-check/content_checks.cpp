// quill-check's entity and profile checks: the entity table and its sheets,
// the entity info file and its pictures, and the saved profiles' stages.
#include <sys/stat.h>

#include <cstdio>
#include <map>

#include "editor/entity_info.h"
#include "entity/entity_table.h"
#include "game_check.h"
#include "gfx/surfaces.h"
#include "runtime/file_io.h"
#include "runtime/profile.h"

namespace {

// Checks that every surface slot used by the entity table points to image files that exist, that
// each named kind's sprite rectangle fits inside every readable sheet its slot can hold, and that
// each saved profile's stage number is in the stage table. The two stage sheet slots get their
// sheets from the GameTables that checkStages fills, so these checks must run after it; with no
// stages read, those slots have no sheets. Sheets are worked out once per SurfaceId, so kinds that
// share a slot are checked against the same list. Every problem goes to the CheckReport, which
// drops repeated lines.
struct Sheet {
    std::string rel;
    int width = 0;
    int height = 0;
};

// The sheets a surface slot can hold: a start-up image, or for the two stage
// sheet slots every image the stage table puts there.
std::vector<std::string> sheetsOfSurface(SurfaceId id, const GameTables& tables) {
    std::vector<std::string> sheets;
    // A slot with a start-up image holds only that image. Of the other slots, only the two stage
    // sheet slots can hold images, so any other slot gives an empty list.
    if (const char* path = startupSurfacePath(id)) {
        sheets.push_back(path);
    } else if (id == SurfaceStageSheet1 || id == SurfaceStageSheet2) {
        // Many stages can name the same sheet, and each sheet is listed once.
        std::set<std::string> seen;
        for (const StageEntry& entry : tables.stages) {
            bool first = id == SurfaceStageSheet1;
            std::string name = first ? fieldText(entry.npc1, sizeof entry.npc1)
                                     : fieldText(entry.npc2, sizeof entry.npc2);
            StageFilePaths paths = stageFilePaths(entry);
            const std::string& sheet = first ? paths.sheet1 : paths.sheet2;
            // A stage whose sheet name fails isSafeStageName adds nothing here, so a path that
            // leaves its folder is never built into a sheet. namesSafe reports those names.
            if (isSafeStageName(name) && seen.insert(sheet).second)
                sheets.push_back(sheet);
        }
    }
    return sheets;
}

// The sheets of a slot that can be read, with their sizes.
std::vector<Sheet> readableSheets(const CheckReport& report, SurfaceId id, const GameTables& tables) {
    std::vector<Sheet> sheets;
    for (const std::string& rel : sheetsOfSurface(id, tables)) {
        Sheet sheet{rel};
        // imageSize fails on a missing or undecodable file, so such sheets are left out without a
        // report here. checkEntityTable and checkFilesExist report them.
        if (imageSize(report.path(rel), sheet.width, sheet.height))
            sheets.push_back(sheet);
    }
    return sheets;
}

// The file is closed whatever readEntityTable returns. False means the open failed or the parse
// failed.
bool readTable(const CheckReport& report, EntityTable& table) {
    std::FILE* file = std::fopen(report.path(EntityTablePath).c_str(), "rb");
    if (file == nullptr)
        return false;
    bool ok = readEntityTable(file, table);
    std::fclose(file);
    return ok;
}

std::string rectText(const Rect& r) {
    return std::to_string(r.left) + ":" + std::to_string(r.top) + ":" + std::to_string(r.right) +
           ":" + std::to_string(r.bottom);
}

// Rectangle edges may reach the sheet's width and height but not pass them. On a 320 x 240 sheet,
// 0:0:320:240 fits and 0:0:321:240 does not. An empty rectangle (left == right) passes.
bool fits(const Rect& r, const Sheet& sheet) {
    return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom &&
           r.right <= sheet.width && r.bottom <= sheet.height;
}

}  // namespace

void checkEntityTable(CheckReport& report, const GameTables& tables) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(report.path(EntityTablePath), bytes)) {
        report.add(EntityTablePath, 0, "cannot be read");
        return;
    }
    // A wrong size is reported, but checking goes on. The surfaces are still checked whenever
    // readEntityTable accepts the file.
    if (long(bytes.size()) != EntityTableFileSize)
        report.add(EntityTablePath, 0,
                   "holds " + std::to_string(bytes.size()) + " bytes; the table for " +
                       std::to_string(EntityKindCount) + " kinds has " +
                       std::to_string(EntityTableFileSize));
    static EntityTable table;
    if (!readTable(report, table))
        return;
    // Each slot is checked at the first kind that uses it. Its messages name only that kind.
    std::map<SurfaceId, bool> checked;
    for (int kind = 0; kind < EntityKindCount; ++kind) {
        SurfaceId id = table.surface[kind];
        if (checked.count(id))
            continue;
        checked[id] = true;
        std::vector<std::string> sheets = sheetsOfSurface(id, tables);
        // An empty list for a stage sheet slot only means that no stage names a safe sheet there,
        // so it is not reported.
        if (sheets.empty() && id != SurfaceStageSheet1 && id != SurfaceStageSheet2)
            report.add(EntityTablePath, 0,
                       "kind " + std::to_string(kind) + " draws from surface " + std::to_string(id) +
                           ", which no image is loaded into");
        struct stat info;
        // This only tests that the file exists. Whether it decodes is tested elsewhere.
        for (const std::string& rel : sheets)
            if (stat(report.path(rel).c_str(), &info) != 0)
                report.add(EntityTablePath, 0,
                           "kind " + std::to_string(kind) + " draws from " + rel + ", which is missing");
    }
}

void checkEntityInfo(CheckReport& report, const GameTables& tables) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(report.path(EntityInfoPath), bytes)) {
        report.add(EntityInfoPath, 0, "is missing (\"Couldn't find Entity info!\")");
        return;
    }
    // Parse problems reach the report with the line number the parser gives.
    EntityInfoSet set = parseEntityInfo(
        reinterpret_cast<const char*>(bytes.data()), bytes.size(),
        [&](int line, const std::string& message) { report.add(EntityInfoPath, line, message); });
    static EntityTable table;
    if (!readTable(report, table))
        return;
    std::map<SurfaceId, std::vector<Sheet>> sheetsBySurface;
    // The loop stops at the shorter of the kind count and the info table. Extra info entries are
    // ignored, and kinds the file does not cover are not checked.
    for (int kind = 0; kind < EntityKindCount && size_t(kind) < set.table.size(); ++kind) {
        const EntityInfo& info = set.table[size_t(kind)];
        if (info.name.empty())
            continue;
        SurfaceId id = table.surface[kind];
        // The readable sheets of each slot are worked out once and reused for every kind that
        // draws from it.
        if (!sheetsBySurface.count(id))
            sheetsBySurface[id] = readableSheets(report, id, tables);
        // The picture has to fit every sheet the slot may hold, because any stage's sheet can be
        // loaded there. A kind gets one message for each sheet it overflows.
        for (const Sheet& sheet : sheetsBySurface[id]) {
            if (fits(info.spriteRect, sheet))
                continue;
            report.add(EntityInfoPath, 0,
                       "kind " + std::to_string(kind) + " (" + info.name + "): the picture " +
                           rectText(info.spriteRect) + " does not lie inside " + sheet.rel + " (" +
                           std::to_string(sheet.width) + " x " + std::to_string(sheet.height) + ")");
        }
    }
}

// Each profile's stage, read as the title screen reads the file: a short
// file counts its missing bytes as zero.
void checkProfiles(CheckReport& report, const GameTables& tables) {
    // A profile file that cannot be read is skipped without a report.
    for (const char* rel : {"prof1.dat", "prof2.dat", "prof3.dat"}) {
        std::vector<uint8_t> bytes;
        if (!readWholeFile(report.path(rel), bytes))
            continue;
        ProfileRecord profile;
        profileFromBytes(profile, bytes.data(), bytes.size());
        int32_t stage = profile.stage;
        // This runs only when the stage table was read. For example, with 95 stages a profile on
        // stage 95 or on stage -1 is reported.
        if (tables.stagesRead && (stage < 0 || size_t(stage) >= tables.stages.size()))
            report.add(rel, 0,
                       "continues on stage " + std::to_string(stage) + ", which the table (" +
                           std::to_string(tables.stages.size()) + " stages) does not hold");
    }
}
