// The entity info file "DEBUG/entityInfo.txt": a name and a picture for each
// entity kind, sorted into categories and subcategories for the entity
// editor. A development aid: without the file the game runs as usual.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gfx/draw.h"

extern const char* const EntityInfoPath;  // "DEBUG/entityInfo.txt"
// The table starts with one entry per entity kind and grows for larger kinds
// the file names, up to this kind; larger kinds are refused with a log line.
const uint32_t EntityInfoMaxKind = 65535;
const size_t EntityInfoNameLimit = 63;      // characters kept of a name
const size_t EntityCategoryNameLimit = 15;  // of a category or subcategory

// What the file says about one kind; an empty name means it says nothing.
struct EntityInfo {
    Rect spriteRect;   // pixels in the kind's sheet
    std::string name;
};

struct EntitySubcategory {
    std::string name;
    std::vector<uint32_t> kinds;  // in file order, each once
};

struct EntityCategory {
    std::string name;
    std::vector<EntitySubcategory> subcategories;  // in order of first mention
};

// A read file: the table indexed by kind and the category tree, whose first
// category and its first subcategory are both "All".
struct EntityInfoSet {
    std::vector<EntityInfo> table;
    std::vector<EntityCategory> categories;
};

// Receives each problem with the line (from 1) it was found on.
using EntityInfoReport = std::function<void(int line, const std::string& message)>;

// Reads the text of an entity info file; kinds above maxKind are refused.
EntityInfoSet parseEntityInfo(const char* text, size_t size, const EntityInfoReport& report,
                              uint32_t maxKind = EntityInfoMaxKind);

// Start-up: reads DEBUG/entityInfo.txt into the editors' set, logging each
// problem; a missing file logs "Couldn't find Entity info!" and leaves the
// empty table and the tree All/All.
void loadEntityInfo();

// Replaces the loaded set by one read elsewhere (tools drawing another game
// folder's entities).
void setEntityInfo(EntityInfoSet set);

// The loaded table, indexed by kind.
const std::vector<EntityInfo>& entityInfoTable();
// The loaded category tree.
const std::vector<EntityCategory>& entityCategories();
