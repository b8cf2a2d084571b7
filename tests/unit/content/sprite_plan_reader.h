// The sprite plan's reader for the content tests: "sheet" lines and one
// row per kind rectangle (see assets/entities/sprite_plan.txt).
#pragma once

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// One rectangle that a kind uses on a surface, or a single row saying that the kind never draws.
struct PlanRow {
    int line = 0;
    int kind = 0;
    int surface = -1;  // -1: the kind never draws
    int left = 0, top = 0, right = 0, bottom = 0;
    // A row with an "on" list covers only those pictures of its surface's sheet.
    std::set<std::string> on;  // picture names ("NpcCave"); empty: all of the surface's
    // Kinds that this row may overlap on a shared picture without a fault.
    std::set<int> shares;
};


struct SpritePlan {
    // Repeated sheet lines for the same surface append their files.
    std::map<int, std::vector<std::string>> sheets;  // surface -> files
    std::vector<PlanRow> rows;
    std::vector<std::string> errors;
};

inline std::string planLineText(int line, const std::string& text) {
    return "line " + std::to_string(line) + ": " + text;
}

// Reads the plan's text; malformed lines become errors.
inline SpritePlan parsePlan(const std::string& text) {
    SpritePlan plan;
    std::istringstream lines(text);
    std::string raw;
    // Lines count from 1, and these are the numbers that errors quote.
    for (int number = 1; std::getline(lines, raw); ++number) {
        // Everything from '#' on is a comment. A line left with no words is skipped.
        const std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::string first;
        if (!(words >> first))
            continue;
        if (first == "sheet") {
            int surface = 0;
            std::string file;
            if (!(words >> surface)) {
                plan.errors.push_back(planLineText(number, "sheet without a surface number"));
                continue;
            }
            while (words >> file)
                plan.sheets[surface].push_back(file);
            // The map entry exists after this check even when the line named no file.
            if (plan.sheets[surface].empty())
                plan.errors.push_back(planLineText(number, "sheet without a picture"));
            continue;
        }
        PlanRow row;
        row.line = number;
        std::string surface;
        try {
            // stoi reads a leading number and throws when there is none or it overflows. So "7x"
            // reads as kind 7, while "x" becomes an error.
            row.kind = std::stoi(first);
        } catch (...) {
            plan.errors.push_back(planLineText(number, "not a kind: " + first));
            continue;
        }
        if (!(words >> surface)) {
            plan.errors.push_back(planLineText(number, "kind without a surface"));
            continue;
        }
        // "-" marks a kind that never draws. The row keeps surface -1, and no words after the "-"
        // are read.
        if (surface != "-") {
            row.surface = std::atoi(surface.c_str());
            if (!(words >> row.left >> row.top >> row.right >> row.bottom)) {
                plan.errors.push_back(planLineText(number, "rectangle needs left top right bottom"));
                continue;
            }
            std::string word, list;
            bool good = true;
            // Each keyword takes one comma-separated list. For example, "on b,c" adds b and c to
            // on, and "shares 8,9" adds kinds 8 and 9. A keyword with nothing after it is an error
            // as well.
            while (good && words >> word) {
                if ((word != "shares" && word != "on") || !(words >> list)) {
                    plan.errors.push_back(planLineText(number, "unexpected " + word));
                    good = false;
                    break;
                }
                std::istringstream items(list);
                for (std::string item; std::getline(items, item, ',');) {
                    if (word == "on")
                        row.on.insert(item);
                    else
                        row.shares.insert(std::atoi(item.c_str()));
                }
            }
            // A row with an error is dropped, so rows holds only well-formed lines.
            if (!good)
                continue;
        }
        plan.rows.push_back(row);
    }
    return plan;
}
