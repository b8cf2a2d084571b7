// The game's entity info file: it reads without a problem, names every kind
// with a behaviour routine, and each kind's picture is one the sprite plan
// gives that kind on its table sheet (a kind the plan says never draws has
// an empty picture). That the pictures lie inside the sheets' images is
// quill-check's test on the game folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/sprite_plan_reader.h"
#include "editor/entity_info.h"
#include "entity/behaviours/behaviour_table.h"
#include "entity/entity_table.h"
#include "test_support.h"

namespace {

const std::string Root = QUILL_SOURCE_DIR;

bool inside(const Rect& r, const PlanRow& row) {
    return row.left <= r.left && r.right <= row.right && row.top <= r.top && r.bottom <= row.bottom;
}

bool empty(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// Problems of one kind's entry against the plan's rows for it.
std::string planFault(const EntityInfo& info, int kind, int sheet, const SpritePlan& plan) {
    std::vector<const PlanRow*> rows;
    for (const PlanRow& row : plan.rows) {
        if (row.kind == kind)
            rows.push_back(&row);
    }
    if (rows.empty())
        return "";  // a kind the plan does not cover yet
    const std::string where = "kind " + std::to_string(kind) + " (" + info.name + ")";
    if (rows.size() == 1 && rows[0]->surface < 0)
        return empty(info.spriteRect) ? "" : where + " never draws but has a picture";
    if (empty(info.spriteRect))
        return where + " draws but its picture is empty";
    for (const PlanRow* row : rows) {
        if (row->surface == sheet && inside(info.spriteRect, *row))
            return "";
    }
    return where + ": its picture is in no rectangle of the plan on sheet " + std::to_string(sheet);
}

TEST(EntityInfoContent, namesEveryKindWithARoutineWithPicturesFromTheSpritePlan) {
    const std::string text = readFile(Root + "/game/DEBUG/entityInfo.txt");
    std::vector<std::string> problems;
    EntityInfoSet set = parseEntityInfo(text.data(), text.size(), [&](int line, const std::string& m) {
        problems.push_back(std::to_string(line) + ": " + m);
    });
    EXPECT_EQ(problems, std::vector<std::string>{});

    static EntityTable table;
    std::FILE* file = std::fopen((Root + "/game/data/npc.tbl").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(readEntityTable(file, table));
    std::fclose(file);
    const SpritePlan plan = parsePlan(readFile(Root + "/assets/entities/sprite_plan.txt"));
    ASSERT_EQ(plan.errors, std::vector<std::string>{});

    std::vector<std::string> faults;
    for (int kind = 0; kind < EntityKindCount; ++kind) {
        const EntityInfo& info = set.table[size_t(kind)];
        bool routine = behaviourTable()[size_t(kind)] != &noBehaviour;
        if (info.name.empty()) {
            if (routine)
                faults.push_back("kind " + std::to_string(kind) + " has a routine but no entry");
            continue;
        }
        std::string fault = planFault(info, kind, table.surface[kind], plan);
        if (!fault.empty())
            faults.push_back(fault);
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
}

TEST(EntityInfoContent, categoriesAreTheOnesADesignerBrowses) {
    const std::string text = readFile(Root + "/game/DEBUG/entityInfo.txt");
    EntityInfoSet set = parseEntityInfo(text.data(), text.size(), [](int, const std::string&) {});
    std::vector<std::string> names;
    for (const EntityCategory& category : set.categories)
        names.push_back(category.name);
    EXPECT_EQ(names, (std::vector<std::string>{"All", "Characters", "Creatures", "Machines",
                                               "Pick-ups", "Scenery", "Effects", "Triggers"}));
}

}  // namespace
