// Reading the entity info file: entries start with "#" at the start of a line
// (kind, name, left:top:right:bottom, Category:Subcategory words, ";"); every
// other line is a note.
#include "editor/entity_info.h"

#include <algorithm>
#include <cctype>

#include "entity/entity.h"
#include "runtime/file_io.h"
#include "runtime/log.h"

const char* const EntityInfoPath = "DEBUG/entityInfo.txt";

namespace {

const char* const BadSeparatorMessage = "Check entityInfo.txt -> Bad semicolon";
const char* const BadCategoryMessage = "entityInfo.txt parsing error";

// The set the editors read, replaced whole by loadEntityInfo or setEntityInfo. Pointers into it,
// such as those infoOf returns, do not outlive a replacement.
EntityInfoSet loaded;

// Character input over the text that counts lines, as formatted reading
// from a file would see it.
struct TextInput {
    const char* text;
    size_t size;
    size_t pos = 0;
    int line = 1;

    bool atEnd() const { return pos >= size; }
    // Bytes above 127 come back as non-negative values, as isspace and isdigit require.
    int peek() const { return atEnd() ? EOF : static_cast<unsigned char>(text[pos]); }
    int get() {
        int c = peek();
        if (c == EOF)
            return c;
        ++pos;
        if (c == '\n')
            ++line;
        return c;
    }
    void skipSpace() {
        while (!atEnd() && std::isspace(peek()))
            get();
    }
    void skipLine() {
        for (int c = get(); c != EOF && c != '\n'; c = get()) {
        }
    }
    // An unsigned decimal number after optional whitespace; a number too
    // large for 32 bits reads as the largest; none at all reads as 0.
    uint32_t number() {
        skipSpace();
        uint64_t value = 0;
        while (!atEnd() && std::isdigit(peek()))
            value = std::min<uint64_t>(value * 10 + uint64_t(get() - '0'), UINT32_MAX);
        return uint32_t(value);
    }
    // The next word of non-whitespace characters; empty at the end.
    std::string word() {
        skipSpace();
        size_t start = pos;
        while (!atEnd() && !std::isspace(peek()))
            get();
        return std::string(text + start, pos - start);
    }
};

struct Parser {
    TextInput in;
    const EntityInfoReport& report;
    uint32_t maxKind;
    EntityInfoSet set;

    // Reports at the line where reading currently stands.
    void problem(const std::string& message) { report(in.line, message); }

    // A sprite number's separator: the next character, consumed either way.
    void separator() {
        if (in.get() != ':')
            problem(BadSeparatorMessage);
    }

    // A missing number reads as 0. Because a bad separator is consumed as well, "1:2,3:4" still
    // gives 1, 2, 3, 4 plus one report.
    Rect spriteRect() {
        Rect r;
        r.left = int32_t(in.number());
        separator();
        r.top = int32_t(in.number());
        separator();
        r.right = int32_t(in.number());
        separator();
        r.bottom = int32_t(in.number());
        return r;
    }

    void list(const std::string& word, uint32_t kind);
    void entry();
    void run();
};

template <typename Named>
Named& findOrAppend(std::vector<Named>& items, const std::string& name) {
    for (Named& item : items)
        if (item.name == name)
            return item;
    items.push_back(Named());
    items.back().name = name;
    return items.back();
}

// One Category:Subcategory word.
void Parser::list(const std::string& word, uint32_t kind) {
    size_t colon = word.find(':');
    std::string category;
    std::string subcategory;
    // With no colon, the whole word, cut to 15 characters, becomes the category and the
    // subcategory name is empty. With a colon past 15 characters, the category is cut to 15 and
    // the part after the colon is kept. Both cases report a problem.
    if (colon == std::string::npos || colon > EntityCategoryNameLimit) {
        problem(BadCategoryMessage);
        category = word.substr(0, EntityCategoryNameLimit);
        if (colon != std::string::npos)
            subcategory = word.substr(colon + 1, EntityCategoryNameLimit);
    } else {
        category = word.substr(0, colon);
        subcategory = word.substr(colon + 1, EntityCategoryNameLimit);
    }
    std::vector<uint32_t>& kinds =
        findOrAppend(findOrAppend(set.categories, category).subcategories, subcategory).kinds;
    // A kind named twice under one subcategory is listed there only once.
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        kinds.push_back(kind);
}

// The entry after a "#"; the rest of the ";" word's line is left to run().
void Parser::entry() {
    uint32_t kind = in.number();
    std::string name = in.word().substr(0, EntityInfoNameLimit);
    Rect rect = spriteRect();
    // Kinds above maxKind are reported. Their category words are still read, but they are dropped.
    bool kept = kind <= maxKind;
    if (!kept) {
        problem("Check entityInfo.txt -> kind " + std::to_string(kind) + " is above " +
                std::to_string(maxKind) + ", entry ignored");
    } else {
        // The table grows to hold the kind. A later entry for the same kind replaces its info.
        if (kind >= set.table.size())
            set.table.resize(size_t(kind) + 1);
        set.table[kind] = EntityInfo{rect, name};
        // Each kept kind goes into All/All in file order. emptySet guarantees that this first
        // category and subcategory exist.
        set.categories[0].subcategories[0].kinds.push_back(kind);
    }
    // Without a ";" word, the loop reads on across lines, so later "#" lines are taken as category
    // words.
    for (std::string word = in.word(); !word.empty() && word[0] != ';'; word = in.word()) {
        if (kept)
            list(word, kind);
    }
}

void Parser::run() {
    for (int c = in.get(); c != EOF; c = in.get()) {
        // Entries begin only where "#" is the first character of a line. An indented "#" goes to
        // skipLine as a note.
        if (c == '\n' || c == '\r')
            continue;
        if (c == '#')
            entry();
        else
            in.skipLine();
    }
}

EntityInfoSet emptySet() {
    EntityInfoSet set;
    // Every built-in kind has a slot from the start, with an empty name until the file names it.
    set.table.resize(size_t(EntityKindCount));
    set.categories.push_back(EntityCategory{"All", {EntitySubcategory{"All", {}}}});
    return set;
}

}  // namespace

EntityInfoSet parseEntityInfo(const char* text, size_t size, const EntityInfoReport& report,
                              uint32_t maxKind) {
    Parser parser{TextInput{text, size}, report, maxKind, emptySet()};
    parser.run();
    return std::move(parser.set);
}

void loadEntityInfo() {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(EntityInfoPath, bytes)) {
        // A missing file also drops any set loaded earlier.
        loaded = emptySet();
        logMessage("Couldn't find Entity info!");
        return;
    }
    loaded = parseEntityInfo(reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                             [](int, const std::string& message) { logMessage(message.c_str()); });
}

void setEntityInfo(EntityInfoSet set) {
    loaded = std::move(set);
}

const std::vector<EntityInfo>& entityInfoTable() {
    return loaded.table;
}

const std::vector<EntityCategory>& entityCategories() {
    return loaded.categories;
}
