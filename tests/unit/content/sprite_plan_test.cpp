// The sprite plan (assets/entities/sprite_plan.txt): every kind with a
// behaviour routine has rows, every rectangle lies inside its sheet's
// pictures and has art drawn there, rows are on the kind's table sheet, and
// kinds overlapping on one picture declare that they share.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/sprite_plan_reader.h"
#include "entity/behaviours/behaviour_table.h"
#include "test_support.h"

namespace {

// A picture file's size in pixels; both are zero when its header could not be read.
struct SheetSize {
    std::string file;
    int width = 0;
    int height = 0;
};

// Rectangles exclude their right and bottom edges, so rows that only touch do not overlap: 0-32
// and 32-64 share no column.
bool overlaps(const PlanRow& a, const PlanRow& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// "data/npc/NpcCave.png" -> "NpcCave".
std::string pictureName(const std::string& file) {
    // Strips the folders and the extension, giving the names that "on" lists use.
    const size_t slash = file.rfind('/');
    const std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    return base.substr(0, base.rfind('.'));
}

// The pictures of the row's surface that the row draws on.
std::vector<std::string> rowPictures(const SpritePlan& plan, const PlanRow& row) {
    // A surface with no sheet line yields no pictures.
    std::vector<std::string> files;
    auto sheet = plan.sheets.find(row.surface);
    if (sheet == plan.sheets.end())
        return files;
    for (const std::string& file : sheet->second)
        if (row.on.empty() || row.on.count(pictureName(file)))
            files.push_back(file);
    return files;
}

// Two rows on one surface are still apart when their "on" lists pick different pictures.
bool sharePicture(const SpritePlan& plan, const PlanRow& a, const PlanRow& b) {
    const std::vector<std::string> first = rowPictures(plan, a);
    for (const std::string& file : rowPictures(plan, b))
        for (const std::string& other : first)
            if (file == other)
                return true;
    return false;
}

// Every fault of the plan against the sheet sizes and the kinds' table
// sheets (kind -> surface).
std::vector<std::string> checkPlan(const SpritePlan& plan,
                                   const std::map<std::string, SheetSize>& sizes,
                                   const std::map<int, int>& tableSheet) {
    // Parse errors come first, then faults of single rows, then table-sheet faults, then overlaps.
    // The expected lists in faultsAreNamed follow this order.
    std::vector<std::string> faults = plan.errors;
    std::map<int, std::set<int>> surfacesOfKind;
    for (const PlanRow& row : plan.rows) {
        // Rows that never draw skip every check here, including the table-sheet check.
        if (row.surface < 0)
            continue;
        surfacesOfKind[row.kind].insert(row.surface);
        auto sheet = plan.sheets.find(row.surface);
        if (sheet == plan.sheets.end()) {
            faults.push_back(planLineText(row.line, "no sheet line for surface " + std::to_string(row.surface)));
            continue;
        }
        // An empty rectangle, or one with a negative left or top, is reported and is still checked
        // against the pictures.
        if (row.left < 0 || row.top < 0 || row.right <= row.left || row.bottom <= row.top)
            faults.push_back(planLineText(row.line, "empty or negative rectangle"));
        const std::vector<std::string> pictures = rowPictures(plan, row);
        // Each "on" name that matches adds one picture, so fewer pictures than names means some
        // name matched nothing. Example: "on d" on surface 21 gives 0 < 1.
        if (pictures.size() < row.on.size())
            faults.push_back(planLineText(row.line, "`on` names a picture that surface " +
                                              std::to_string(row.surface) + " does not have"));
        for (const std::string& file : pictures) {
            auto size = sizes.find(file);
            if (size == sizes.end()) {
                faults.push_back(planLineText(row.line, "no picture " + file));
                continue;
            }
            // Left and top were compared with zero above, so only the far edges need the size.
            // Example: 620-660 on the 640-wide a.png leaves the picture.
            if (row.right > size->second.width || row.bottom > size->second.height)
                faults.push_back(planLineText(row.line, "kind " + std::to_string(row.kind) + " leaves " + file));
        }
    }
    // A kind with drawing rows needs at least one row on the surface its table row gives. A kind
    // missing from the table is held to surface 0.
    for (const auto& [kind, surfaces] : surfacesOfKind) {
        auto table = tableSheet.find(kind);
        const int own = table == tableSheet.end() ? 0 : table->second;
        if (!surfaces.count(own))
            faults.push_back("kind " + std::to_string(kind) + " has no row on its table sheet " +
                             std::to_string(own));
    }
    // Each unordered pair is tried once, and a fault is reported on the later row's line.
    for (size_t i = 0; i < plan.rows.size(); ++i) {
        for (size_t j = i + 1; j < plan.rows.size(); ++j) {
            const PlanRow& a = plan.rows[i];
            const PlanRow& b = plan.rows[j];
            // Rows of the same kind may overlap freely. Rows on different surfaces, or on disjoint
            // pictures, never clash.
            if (a.kind == b.kind || a.surface < 0 || a.surface != b.surface || !overlaps(a, b) ||
                !sharePicture(plan, a, b))
                continue;
            // A shares declaration on either of the two rows is enough.
            if (a.shares.count(b.kind) || b.shares.count(a.kind))
                continue;
            faults.push_back(planLineText(b.line, "kind " + std::to_string(b.kind) + " overlaps kind " +
                                            std::to_string(a.kind) + " (line " +
                                            std::to_string(a.line) + ") on surface " +
                                            std::to_string(a.surface)));
        }
    }
    return faults;
}

// Width and height from a PNG's header; zero when it cannot be read.
SheetSize pngSize(const std::string& root, const std::string& file) {
    // A PNG starts with an 8-byte signature followed by the IHDR chunk's length and type, so width
    // and height are the big-endian 32-bit words at bytes 16 and 20. A missing or short file reads
    // as 0 by 0, and every rectangle with a positive right or bottom then leaves it.
    SheetSize size{file, 0, 0};
    const std::vector<uint8_t> bytes = readBytes(root + "/" + file);
    if (bytes.size() < 24)
        return size;
    auto be32 = [&](size_t o) {
        return int(bytes[o]) << 24 | int(bytes[o + 1]) << 16 | int(bytes[o + 2]) << 8 | int(bytes[o + 3]);
    };
    size.width = be32(16);
    size.height = be32(20);
    return size;
}

// The surface column of assets/entities/npc_table.txt by kind.
std::map<int, int> tableSheets(const std::string& text) {
    // Lines without four readable words (kind, a word, life, sheet) are skipped. A later line for
    // the same kind overrides an earlier one.
    std::map<int, int> sheets;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        int kind = 0, life = 0, sheet = 0;
        std::string bits;
        if (words >> kind >> bits >> life >> sheet)
            sheets[kind] = sheet;
    }
    return sheets;
}

const char* const Root = QUILL_SOURCE_DIR;

// True when the rectangle of the picture has a pixel other than the
// transparent magenta.
bool hasArt(BITMAP* picture, const PlanRow& row) {
    // Both loops stop at the picture's edge, so a rectangle that runs past it is searched only
    // where it lies on the picture.
    for (int y = row.top; y < row.bottom && y < picture->h; ++y)
        for (int x = row.left; x < row.right && x < picture->w; ++x) {
            const int c = getpixel(picture, x, y);
            // Only pure magenta (255, 0, 255) counts as empty.
            if (!(getr(c) == 255 && getg(c) == 0 && getb(c) == 255))
                return true;
        }
    return false;
}

TEST(SpritePlan, theGamesPlanFitsItsSheetsAndCoversEveryRoutine) {
    const SpritePlan plan = parsePlan(readFile(std::string(Root) + "/assets/entities/sprite_plan.txt"));
    ASSERT_FALSE(plan.rows.empty());
    std::map<std::string, SheetSize> sizes;
    // Sizes are keyed by file name, so a file listed on two surfaces is read once.
    for (const auto& [surface, files] : plan.sheets)
        for (const std::string& file : files)
            sizes[file] = pngSize(std::string(Root) + "/game", file);
    const std::map<int, int> table =
        tableSheets(readFile(std::string(Root) + "/assets/entities/npc_table.txt"));
    // Each fault is reported as its own failure, so one run lists all of them.
    for (const std::string& fault : checkPlan(plan, sizes, table))
        ADD_FAILURE() << fault;

    // Every planned rectangle shows something in each picture it is on.
    for (const PlanRow& row : plan.rows) {
        for (const std::string& file : rowPictures(plan, row)) {
            // A picture is loaded again for each row that draws on it.
            BITMAP* picture = load_bitmap((std::string(Root) + "/game/" + file).c_str(), nullptr);
            ASSERT_NE(picture, nullptr) << file;
            EXPECT_TRUE(hasArt(picture, row)) << "line " << row.line << ": kind " << row.kind
                                              << " has no art in " << file;
            destroy_bitmap(picture);
        }
    }

    // Rows that never draw count as planned too.
    std::set<int> planned;
    for (const PlanRow& row : plan.rows)
        planned.insert(row.kind);
    for (int kind = 0; kind < EntityKindCount; ++kind) {
        // A kind must have plan rows exactly when it has a behaviour routine.
        const bool hasRoutine = behaviourTable()[kind] != noBehaviour;
        EXPECT_EQ(planned.count(kind) == 1, hasRoutine)
            << "kind " << kind << (hasRoutine ? " has a routine but no plan rows"
                                              : " has plan rows but no routine");
    }
}

TEST(SpritePlan, faultsAreNamed) {
    // Fixed data for the cases: kinds 7 and 8 belong to surface 20, kinds 9 and 10 to surface 21,
    // and b.png is only 64 pixels high.
    const std::map<std::string, SheetSize> sizes = {
        {"a.png", {"a.png", 640, 480}}, {"b.png", {"b.png", 320, 64}}, {"c.png", {"c.png", 640, 480}}};
    const std::map<int, int> table = {{7, 20}, {8, 20}, {9, 21}, {10, 21}};
    struct Case {
        const char* name;
        std::string plan;
        std::vector<std::string> faults;
    };
    const std::string sheets = "sheet 20 a.png\nsheet 21 b.png c.png\n";
    // Example "leaves one of two stage sheets": a row on surface 21 covers both b.png and c.png.
    // Its bottom of 96 exceeds b.png's 64 but fits c.png's 480, so there is one fault. With "on c"
    // the same row checks only c.png and passes.
    const Case cases[] = {
        {"clean", sheets + "7 20 0 0 32 32\n8 20 32 0 64 32\n9 21 0 0 320 64\n", {}},
        {"never drawn", sheets + "7 -\n", {}},
        {"leaves one of two stage sheets", sheets + "9 21 0 32 32 96\n",
         {"line 3: kind 9 leaves b.png"}},
        {"leaves the right edge", sheets + "7 20 620 0 660 32\n", {"line 3: kind 7 leaves a.png"}},
        {"overlap", sheets + "7 20 0 0 32 32\n8 20 16 16 48 48\n",
         {"line 4: kind 8 overlaps kind 7 (line 3) on surface 20"}},
        {"declared sharing", sheets + "7 20 0 0 32 32 shares 8\n8 20 16 16 48 48\n", {}},
        {"touching edges do not overlap", sheets + "7 20 0 0 32 32\n8 20 32 0 64 32\n", {}},
        {"not its table sheet", sheets + "8 21 0 0 32 32\n",
         {"kind 8 has no row on its table sheet 20"}},
        {"unknown surface", sheets + "7 20 0 0 32 32\n7 23 0 0 32 32\n",
         {"line 4: no sheet line for surface 23"}},
        {"empty rectangle", sheets + "7 20 32 0 32 32\n", {"line 3: empty or negative rectangle"}},
        {"short row", sheets + "7 20 0 0 32\n", {"line 3: rectangle needs left top right bottom"}},
        {"stray word", sheets + "7 20 0 0 32 32 maybe\n", {"line 3: unexpected maybe"}},
        {"overlap on different stage pictures", sheets + "9 21 0 0 32 32 on b\n9 21 0 0 32 32 on c\n",
         {}},
        {"kinds apart on stage pictures", sheets + "9 21 0 0 32 32 on b\n10 21 0 0 32 32 on c\n", {}},
        {"kinds together on one stage picture",
         sheets + "9 21 0 0 32 32 on b,c\n10 21 16 0 48 32 on c\n",
         {"line 4: kind 10 overlaps kind 9 (line 3) on surface 21"}},
        {"only its own pictures must hold it", sheets + "9 21 0 32 32 96 on c\n", {}},
        {"unknown picture", sheets + "9 21 0 0 32 32 on d\n",
         {"line 3: `on` names a picture that surface 21 does not have"}},
    };
    // Each case is parsed and checked against the fixed sizes and table, and the case name labels
    // any mismatch.
    for (const Case& c : cases)
        EXPECT_EQ(checkPlan(parsePlan(c.plan), sizes, table), c.faults) << c.name;
}

}  // namespace
