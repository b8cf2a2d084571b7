// The entity info file: the table by kind, the category tree and the
// problems reported for broken entries.
#include "editor/entity_info.h"

#include <gtest/gtest.h>

#include "runtime/log.h"
#include "test_support.h"

namespace {

// Problems are kept as "line: message" strings in the order they arrive, so a case can check the
// line numbers, the texts and their order with one vector comparison.
struct Reported {
    std::vector<std::string> lines;  // "line: message"
};

// The text is passed as a pointer and a length, not as a C string. The callback appends to
// `reported` by reference, so `reported` must outlive the call.
EntityInfoSet parse(const std::string& text, Reported& reported) {
    return parseEntityInfo(text.data(), text.size(), [&](int line, const std::string& message) {
        reported.lines.push_back(std::to_string(line) + ": " + message);
    });
}

// The tree as one text: "Category/Subcategory=kind,kind;..." in order.
std::string treeText(const EntityInfoSet& set) {
    // Walks categories, then their subcategories, in stored order. An empty subcategory still
    // appears as "Cat/Sub=;". For example, category Enemies holding Flying=[5] gives
    // "Enemies/Flying=5;".
    std::string out;
    for (const EntityCategory& category : set.categories) {
        for (const EntitySubcategory& sub : category.subcategories) {
            out += category.name + "/" + sub.name + "=";
            for (size_t i = 0; i < sub.kinds.size(); ++i)
                out += (i ? "," : "") + std::to_string(sub.kinds[i]);
            out += ";";
        }
    }
    return out;
}

// One table-driven case: a label, the file text, the expected table size, the expected tree text,
// and the expected problem lines.
struct TreeCase {
    const char* what;
    const char* text;
    size_t tableSize;
    const char* tree;
    std::vector<std::string> problems;
};

const TreeCase treeCases[] = {
    {"only comments", "Notes about kinds\n\n  # not at the start\n", 361, "All/All=;", {}},
    {"a large kind grows the table", "#400 Big 0:0:1:1 Bosses:Final ;\n", 401,
     "All/All=400;Bosses/Final=400;", {}},
    {"a kind above 65535 is refused", "#65536 Huge 0:0:1:1 A:B ;\n#65535 Last 0:0:1:1 ;\n", 65536,
     "All/All=65535;", {"1: Check entityInfo.txt -> kind 65536 is above 65535, entry ignored"}},
    {"two entries for one kind are listed twice in All",
     "#5 First 0:0:1:1 ;\n#5 Second 2:2:3:3 ;\n", 361, "All/All=5,5;", {}},
    {"a kind listed twice in one subcategory appears once",
     "#7 Crab 0:0:1:1 Sea:Shore Sea:Shore ;\n#7 Crab 0:0:1:1 Sea:Shore ;\n", 361,
     "All/All=7,7;Sea/Shore=7;", {}},
    {"subcategories keep the order of first mention",
     "#5 Bat 0:64:32:96 Enemies:Flying Forest:Level1 ;\n#6 Rat 0:0:1:1 Enemies:Ground ;\n", 361,
     "All/All=5,6;Enemies/Flying=5;Enemies/Ground=6;Forest/Level1=5;", {}},
    {"an entry may span lines", "#9 Tall\n 1:2:3:4\n Props:Big\n ;\n#10 Next 0:0:1:1 ;\n", 361,
     "All/All=9,10;Props/Big=9;", {}},
    {"a missing final ';' ends with the file", "#8 Last 0:0:1:1 Misc:End", 361,
     "All/All=8;Misc/End=8;", {}},
    {"text after ';' is skipped up to the line end",
     "#3 A 0:0:1:1 ; #4 B 0:0:1:1 X:Y ;\n", 361, "All/All=3;", {}},
    {"each missing ':' is logged once", "#3 A 0 0 1:1 ;\n#4 B 0;0;1;1 ;\n", 361, "All/All=3,4;",
     {"1: Check entityInfo.txt -> Bad semicolon", "1: Check entityInfo.txt -> Bad semicolon",
      "2: Check entityInfo.txt -> Bad semicolon", "2: Check entityInfo.txt -> Bad semicolon",
      "2: Check entityInfo.txt -> Bad semicolon"}},
    {"a category word without ':' names its category by 15 characters",
     "#3 A 0:0:1:1 Scenery ABCDEFGHIJKLMNOPQ:Sub ;\n", 361,
     "All/All=3;Scenery/=3;ABCDEFGHIJKLMNO/Sub=3;",
     {"1: entityInfo.txt parsing error", "1: entityInfo.txt parsing error"}},
    {"long subcategory names are cut", "#3 A 0:0:1:1 Cat:ABCDEFGHIJKLMNOPQRS ;\n", 361,
     "All/All=3;Cat/ABCDEFGHIJKLMNO=3;", {}},
};

// Google Test calls this to name a parameter in its output, so a failing case is shown by its
// label instead of as raw struct bytes.
void PrintTo(const TreeCase& c, std::ostream* out) {
    *out << c.what;
}

class EntityInfoTreeTest : public testing::TestWithParam<TreeCase> {};

// Each case checks the table size, the tree and the problem list independently, so one wrong part
// does not hide the others.
TEST_P(EntityInfoTreeTest, buildsTableAndTree) {
    const TreeCase& c = GetParam();
    Reported reported;
    EntityInfoSet set = parse(c.text, reported);
    EXPECT_EQ(set.table.size(), c.tableSize) << c.what;
    EXPECT_EQ(treeText(set), c.tree) << c.what;
    EXPECT_EQ(reported.lines, c.problems) << c.what;
}

// ValuesIn makes one test instance per element of treeCases.
INSTANTIATE_TEST_SUITE_P(Cases, EntityInfoTreeTest, testing::ValuesIn(treeCases));

// The second "#5" overwrites both the name and all four rectangle values. Slot 399, which no entry
// names, stays with an empty name and a zero rectangle even though the table grew to 401.
TEST(EntityInfoTest, laterEntryForAKindReplacesNameAndRectangle) {
    Reported reported;
    EntityInfoSet set = parse("#5 First 0:0:1:1 ;\n#5 Second 2:4:6:8 ;\n#400 Far 1:2:3:4 ;\n",
                              reported);
    EXPECT_EQ(set.table[5].name, "Second");
    EXPECT_EQ(set.table[5].spriteRect.left, 2);
    EXPECT_EQ(set.table[5].spriteRect.top, 4);
    EXPECT_EQ(set.table[5].spriteRect.right, 6);
    EXPECT_EQ(set.table[5].spriteRect.bottom, 8);
    EXPECT_EQ(set.table[400].name, "Far");
    EXPECT_EQ(set.table[399].name, "");
    EXPECT_EQ(set.table[399].spriteRect.right, 0);
}

// A 70-character name is kept as its first 63 characters. The rectangle after it is still read
// (bottom is 4), and the cut is not reported as a problem.
TEST(EntityInfoTest, namesAreCutToSixtyThreeCharacters) {
    Reported reported;
    std::string name(70, 'n');
    EntityInfoSet set = parse("#2 " + name + " 1:2:3:4 ;\n", reported);
    EXPECT_EQ(set.table[2].name, std::string(63, 'n'));
    EXPECT_EQ(set.table[2].spriteRect.bottom, 4);
    EXPECT_TRUE(reported.lines.empty());
}

class EntityInfoLoadTest : public TempDirTest {};

// Without the file, loading logs this message and still leaves a 361-slot table with a single
// All/All subcategory holding no kinds.
TEST_F(EntityInfoLoadTest, missingFileLogsAndLeavesAllAll) {
    loadEntityInfo();
    EXPECT_STREQ(lastMessage(), "Couldn't find Entity info!");
    EXPECT_EQ(entityInfoTable().size(), 361u);
    ASSERT_EQ(entityCategories().size(), 1u);
    EXPECT_EQ(entityCategories()[0].name, "All");
    ASSERT_EQ(entityCategories()[0].subcategories.size(), 1u);
    EXPECT_EQ(entityCategories()[0].subcategories[0].name, "All");
    EXPECT_TRUE(entityCategories()[0].subcategories[0].kinds.empty());
}

// The file is read from DEBUG/entityInfo.txt, relative to the working directory. Its problems are
// written to debug.txt, but the entry is still used: kind 12 gets its name, and Scenery becomes
// the second category after All.
TEST_F(EntityInfoLoadTest, fileProblemsGoToTheLog) {
    ASSERT_EQ(system("mkdir DEBUG"), 0);
    writeFile("DEBUG/entityInfo.txt", "#12 Lamp 1:2;3:4 Scenery:Lights ;\n");
    loadEntityInfo();
    EXPECT_NE(readFile("debug.txt").find("Check entityInfo.txt -> Bad semicolon"),
              std::string::npos);
    EXPECT_EQ(entityInfoTable()[12].name, "Lamp");
    ASSERT_EQ(entityCategories().size(), 2u);
    EXPECT_EQ(entityCategories()[1].name, "Scenery");
}

}  // namespace
