// Parsing and formatting the entity table's text form.
#include "table_text.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// The index is the bit position: parseBits and bitText both map the name at index i to 1 << i, so
// reordering this list changes the meaning of every table.
const char* const BitNames[16] = {
    "Solid", "NoTile44", "Invincible", "IgnoreSolid", "BouncyTop", "Shootable",
    "SpecialSolid", "NoRearTopAtt", "TscOnContact", "TscOnDeath", "ShowFlag",
    "CreateIfFlag", "DirectionFlag", "Interactable", "NoCreateIfFlag", "ShowDamage",
};

// What each kind of the game is, written after its row.
struct KindName { int kind; const char* name; };
// Found by nameOf with a linear search and used only for the comment after a row. parseRow cuts at
// '#', so these names are never read back.
const KindName KindNames[] = {
    {1, "experience drop"}, {2, "inspect point"}, {4, "smoke puff"}, {5, "hopping watcher"}, {6, "pacing crawler"},
    {7, "hopper"}, {8, "ambush flyer"}, {14, "shot"}, {15, "chest"}, {16, "save point"},
    {17, "refill station"}, {18, "door"}, {20, "computer screen"}, {21, "open chest"},
    {22, "teleporter"}, {23, "light"}, {24, "large leaping flyer"}, {25, "lift"},
    {26, "falling flyer"}, {27, "scenery"}, {28, "small leaping flyer"}, {29, "watcher"},
    {30, "resting character"}, {31, "hanging bat"}, {32, "flickering prop"}, {34, "sign"},
    {35, "standing guard"}, {37, "scenery"}, {38, "fireplace"}, {39, "life trigger"}, {40, "villager"}, {42, "villager"},
    {43, "large board"}, {44, "turret"}, {46, "chaser trigger"}, {55, "walker"},
    {60, "scripted runner"}, {61, "scripted character"}, {62, "seated character"},
    {64, "hopping watcher"}, {65, "bat"}, {70, "lantern"}, {71, "floating jelly"},
    {73, "water drop"}, {76, "icon"}, {77, "bed sleeper"}, {78, "scenery"},
    {79, "standing character"}, {85, "terminal"}, {86, "pick-up"}, {87, "life capsule"},
    {100, "scenery"}, {111, "departing double"}, {112, "arriving double"}, {119, "scenery"},
    {120, "scenery"}, {121, "character"}, {122, "scripted character"}, {146, "strike"},
    {150, "scripted double"}, {151, "blinking character"}, {166, "large character"},
    {194, "scenery"}, {211, "icon"}, {220, "blinking character"}, {221, "wandering villager"},
    {240, "wandering villager"}, {260, "watching character"}, {300, "scenery"},
    {359, "drip source"},
};

// Written verbatim at the top of every dump. Because check compares whole texts, the committed
// text must begin with exactly these lines.
const char* const Header =
    "# The entity table of Rust and Reverie, source of game/data/npc.tbl:\n"
    "#   table-builder build assets/entities/npc_table.txt game/data/npc.tbl\n"
    "# One row per kind; kinds not listed are all zero. Bits by name joined with\n"
    "# '+', or '-' for none. Sheet is the surface number (19 Caret, 20 NpcSym,\n"
    "# 21 and 22 the stage sheets, 23 NpcRegu, 16 the player). Boxes are in world\n"
    "# pixels, front top back bottom: a 16 x 16 sprite has the view box 8 8 8 8.\n"
    "#\n";

// kind, bits, seven numbers, four hit-box values and four view-box values: 1 + 1 + 7 + 4 + 4 = 17.
const int FieldCount = 17;

// Splits the token at '+' and ORs in each named bit, so repeats are harmless. Example:
// "Solid+Shootable" gives bit 0 | bit 5 = 0x21; "-" gives 0.
bool parseBits(const std::string& token, uint16_t& bits, std::string& error) {
    bits = 0;
    if (token == "-")
        return true;
    std::stringstream names(token);
    std::string name;
    while (std::getline(names, name, '+')) {
        int bit = 0;
        while (bit < 16 && name != BitNames[bit])
            ++bit;
        if (bit == 16) {
            error = "unknown bit name '" + name + "'";
            return false;
        }
        bits |= uint16_t(1u << bit);
    }
    return true;
}

// Decimal only: unlike the stage-builder's parseInteger, a 0x prefix fails here.
bool parseNumber(const std::string& token, long low, long high, long& value, std::string& error) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(token.c_str(), &end, 10);
    // The empty check matters: strtol on "" leaves end at the '\0', so that test alone would
    // accept it.
    if (token.empty() || *end != '\0' || errno != 0 || value < low || value > high) {
        error = "'" + token + "' is not a number from " + std::to_string(low) + " to " +
                std::to_string(high);
        return false;
    }
    return true;
}

// Fields after the kind and the bits: life, sheet, death, hit, size, exp,
// damage, then the two boxes.
bool parseNumbers(const std::vector<std::string>& f, int kind, EntityTable& t, std::string& error) {
    // The minimum is written as -2147483647 - 1 so the constant stays valid where long is 32 bits.
    const long I32Min = -2147483647L - 1, I32Max = 2147483647L;
    long v[15];
    // Upper bounds by index: life is 16-bit, exp and damage are signed 32-bit, and the other
    // twelve are bytes.
    const long high[15] = {65535, 255, 255, 255, 255, I32Max, I32Max,
                           255, 255, 255, 255, 255, 255, 255, 255};
    for (int i = 0; i < 15; ++i) {
        // Only exp (index 5) and damage (index 6) may be negative.
        long low = (i == 5 || i == 6) ? I32Min : 0;
        if (!parseNumber(f[2 + i], low, high[i], v[i], error))
            return false;
    }
    // Values are stored only after all fifteen have parsed.
    t.life[kind] = uint16_t(v[0]);
    t.surface[kind] = uint8_t(v[1]);
    t.deathSound[kind] = uint8_t(v[2]);
    t.hitSound[kind] = uint8_t(v[3]);
    t.size[kind] = uint8_t(v[4]);
    t.exp[kind] = int32_t(v[5]);
    t.damage[kind] = int32_t(v[6]);
    for (int i = 0; i < 4; ++i) {
        // f[9..12] hold the hit box and f[13..16] the view box, each ordered front, top, back,
        // bottom.
        t.hitBox[kind][i] = uint8_t(v[7 + i]);
        t.viewBox[kind][i] = uint8_t(v[11 + i]);
    }
    return true;
}

bool parseRow(const std::string& line, EntityTable& t, std::vector<bool>& seen, std::string& error) {
    // The comment is removed first, so blank lines and comment-only lines give no fields and are
    // accepted.
    std::stringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> f;
    for (std::string token; in >> token;)
        f.push_back(token);
    if (f.empty())
        return true;
    if (f.size() != FieldCount) {
        error = "a row has " + std::to_string(FieldCount) + " fields, this one " +
                std::to_string(f.size());
        return false;
    }
    long kind = 0;
    // The kind is range-checked before it indexes seen and the table arrays.
    if (!parseNumber(f[0], 0, EntityKindCount - 1, kind, error))
        return false;
    // A kind listed twice is an error rather than letting the later row overwrite the earlier one.
    if (seen[kind]) {
        error = "kind " + f[0] + " is listed twice";
        return false;
    }
    seen[kind] = true;
    return parseBits(f[1], t.bits[kind], error) && parseNumbers(f, int(kind), t, error);
}

// The inverse of parseBits: names in bit order joined by '+'. Example: 0x21 becomes
// "Solid+Shootable", and 0 becomes "-".
std::string bitText(uint16_t bits) {
    std::string text;
    for (int bit = 0; bit < 16; ++bit) {
        if (!(bits & (1u << bit)))
            continue;
        if (!text.empty())
            text += '+';
        text += BitNames[bit];
    }
    return text.empty() ? "-" : text;
}

// All-zero rows are left out of the dump, which matches parseTableText leaving unlisted kinds
// zero, so the round trip still holds.
bool rowIsZero(const EntityTable& t, int k) {
    bool zero = t.bits[k] == 0 && t.life[k] == 0 && t.surface[k] == 0 && t.deathSound[k] == 0 &&
                t.hitSound[k] == 0 && t.size[k] == 0 && t.exp[k] == 0 && t.damage[k] == 0;
    for (int i = 0; i < 4; ++i)
        zero = zero && t.hitBox[k][i] == 0 && t.viewBox[k][i] == 0;
    return zero;
}

const char* nameOf(int kind) {
    for (const KindName& k : KindNames)
        if (k.kind == kind)
            return k.name;
    return nullptr;
}

std::string formatRow(const EntityTable& t, int k) {
    char row[256];
    // Fixed widths keep the columns aligned. Since check compares text exactly, this format is the
    // format the committed text must have. exp and damage print signed.
    std::snprintf(row, sizeof row,
                  "%6d %-30s %5u %5u %5u %4u %4u %6d %6d  %3u %3u %3u %3u  %3u %3u %3u %3u", k,
                  bitText(t.bits[k]).c_str(), t.life[k], t.surface[k], t.deathSound[k],
                  t.hitSound[k], t.size[k], int(t.exp[k]), int(t.damage[k]), t.hitBox[k][0],
                  t.hitBox[k][1], t.hitBox[k][2], t.hitBox[k][3], t.viewBox[k][0],
                  t.viewBox[k][1], t.viewBox[k][2], t.viewBox[k][3]);
    std::string text = row;
    // A name comment is added only for kinds listed in KindNames.
    if (const char* name = nameOf(k))
        text += std::string("  # ") + name;
    return text + "\n";
}

}  // namespace

bool parseTableText(const std::string& text, EntityTable& table, std::string& error) {
    // Reset first so every kind that is not listed stays all zero.
    table = EntityTable{};
    std::vector<bool> seen(EntityKindCount, false);
    std::stringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!parseRow(line, table, seen, error)) {
            // The 1-based line number is prefixed; loadText adds the path, giving "path:12:
            // message".
            error = std::to_string(number) + ": " + error;
            return false;
        }
    }
    return true;
}

std::string formatTableText(const EntityTable& table) {
    char columns[160];
    // Header widths match formatRow's columns; the box labels cover the four numbers of each box.
    std::snprintf(columns, sizeof columns, "%6s %-30s %5s %5s %5s %4s %4s %6s %6s  %-15s  %s\n",
                  "# kind", "bits", "life", "sheet", "death", "hit", "size", "exp", "damage",
                  "hit box", "view box");
    std::string text = std::string(Header) + columns;
    // Kinds are written in increasing order, so dumping a built table always gives the same text.
    for (int k = 0; k < EntityKindCount; ++k)
        if (!rowIsZero(table, k))
            text += formatRow(table, k);
    return text;
}
