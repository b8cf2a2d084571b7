// Reader and renderer of the text pixel-art format.
#include "text_art.h"

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Raised for malformed input. loadArtLibrary catches any std::exception, including those from
// std::stoi, and adds the file name and current line number.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Cuts spaces, tabs and carriage returns from both ends, so files with CRLF line ends parse the
// same as others; an all-blank line becomes "".
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Drops a trailing " # comment" from a directive line.
std::string stripComment(const std::string& s) {
    // A '#' counts as a comment only when a space comes before it, so "a#b" stays whole while "a
    // #b" becomes "a".
    size_t p = s.find(" #");
    return trim(p == std::string::npos ? s : s.substr(0, p));
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// The whole string must be one int: "12" gives 12 and "12px" throws ParseError. For "px", or for a
// value that overflows, std::stoi throws its own exception.
int toInt(const std::string& s) {
    size_t used = 0;
    int v = std::stoi(s, &used);
    if (used != s.size())
        throw ParseError("not a number: " + s);
    return v;
}

class FileParser {
public:
    // Parses one file into lib. Entries are added as they are read, so a later file in name order
    // can use palettes from an earlier one. Definitions read before a failure stay in lib.
    FileParser(ArtLibrary& lib, const std::string& path) : lib(lib), path(path) {}

    // Blank lines and '#' lines are skipped. Any other line outside a block must be a directive,
    // and each directive reads its own body from the same stream up to its "end".
    void run() {
        std::ifstream in(path);
        if (!in)
            throw ParseError("cannot open");
        for (std::string raw; std::getline(in, raw);) {
            ++lineNo;
            std::string t = trim(raw);
            if (t.empty() || t[0] == '#')
                continue;
            directive(words(stripComment(t)), in);
        }
    }
    // Returns the number of the last line read, which loadArtLibrary uses to place an error.
    int line() const { return lineNo; }

private:
    ArtLibrary& lib;
    std::string path;
    int lineNo = 0;

    // Returns the next line that is neither blank nor a comment, trimmed, and counts lines as it
    // goes. End of file inside a block throws, so a return value is only ever true.
    bool nextLine(std::ifstream& in, std::string& t) {
        for (std::string raw; std::getline(in, raw);) {
            ++lineNo;
            t = trim(raw);
            if (!t.empty() && t[0] != '#')
                return true;
        }
        throw ParseError("missing 'end'");
    }

    void directive(const std::vector<std::string>& w, std::ifstream& in) {
        // The argument count is part of each match, so a "sprite hero" line that lacks its palette
        // is reported as an unknown directive.
        if (w[0] == "palette" && (w.size() == 2 || (w.size() == 4 && w[2] == "base")))
            readPalette(w, in);
        else if (w[0] == "sprite" && w.size() == 3)
            readSprite(w, in);
        else if (w[0] == "sheet" && w.size() == 4)
            readSheet(w, in);
        else
            throw ParseError("unknown directive: " + w[0]);
    }

    void readPalette(const std::vector<std::string>& w, std::ifstream& in) {
        Palette p;
        // With "base OTHER", the new palette starts as a copy of OTHER's entries, and OTHER must
        // already be defined. The lines below then add or replace characters.
        if (w.size() == 4) {
            auto base = lib.palettes.find(w[3]);
            if (base == lib.palettes.end())
                throw ParseError("unknown base palette " + w[3]);
            p = base->second;
        }
        for (std::string t; nextLine(in, t) && t != "end";) {
            auto e = words(stripComment(t));
            // The key must be exactly one character. "none" stores nullopt, and drawSprite leaves
            // such pixels undrawn.
            if (e.size() != 2 || e[0].size() != 1)
                throw ParseError("palette entry must be CHAR RRGGBB or CHAR none");
            if (e[1] == "none")
                p.entries[e[0][0]] = std::nullopt;
            else if (e[1].size() == 6)
                p.entries[e[0][0]] = hex(uint32_t(std::stoul(e[1], nullptr, 16)));
            else
                throw ParseError("bad colour " + e[1]);
        }
        // Defining a palette again under the same name replaces the earlier one without an error,
        // unlike sprites.
        lib.palettes[w[1]] = p;
    }

    void readSprite(const std::vector<std::string>& w, std::ifstream& in) {
        Sprite s;
        s.palette = w[2];
        // Records the file and the line of the sprite directive for later error messages.
        s.origin = path + ":" + std::to_string(lineNo);
        // Rows are trimmed but not comment-stripped, so a row keeps any " #" inside it. Each row
        // must be as wide as the first.
        for (std::string t; nextLine(in, t) && t != "end";) {
            if (!s.rows.empty() && t.size() != s.rows[0].size())
                throw ParseError("sprite " + w[1] + ": rows of different widths");
            s.rows.push_back(t);
        }
        if (s.rows.empty())
            throw ParseError("sprite " + w[1] + " is empty");
        if (lib.sprites.count(w[1]))
            throw ParseError("sprite " + w[1] + " defined twice");
        lib.sprites[w[1]] = s;
    }

    void readSheet(const std::vector<std::string>& w, std::ifstream& in) {
        // operator[] either creates the sheet or reuses one with the same path. A second block for
        // that path therefore appends its places and replaces width and height.
        SheetDef& sheet = lib.sheets[w[1]];
        sheet.path = w[1];
        sheet.width = toInt(w[2]);
        sheet.height = toInt(w[3]);
        for (std::string t; nextLine(in, t) && t != "end";)
            sheet.places.push_back(readPlace(words(stripComment(t))));
    }

    // After X and Y the options may come in any order. "scale" and "palette" take the next word,
    // and a repeated option overrides the earlier one. Without "scale", the Placement default of 2
    // applies.
    Placement readPlace(const std::vector<std::string>& e) {
        if (e.size() < 4 || e[0] != "place")
            throw ParseError("expected: place SPRITE X Y [scale N] [flip] [turn] [palette P]");
        Placement p;
        p.sprite = e[1];
        p.x = toInt(e[2]);
        p.y = toInt(e[3]);
        for (size_t i = 4; i < e.size(); ++i) {
            if (e[i] == "flip")
                p.flip = true;
            else if (e[i] == "turn")
                p.turn = true;
            else if (e[i] == "scale" && i + 1 < e.size())
                p.scale = toInt(e[++i]);
            else if (e[i] == "palette" && i + 1 < e.size())
                p.palette = e[++i];
            else
                throw ParseError("unknown place option " + e[i]);
        }
        return p;
    }
};

// Keeps names longer than ".txt" that end in it, and sorts them so that load order does not depend
// on readdir order. A folder that cannot be opened gives an empty list.
std::vector<std::string> textFiles(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n.size() > 4 && n.substr(n.size() - 4) == ".txt")
                names.push_back(n);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The colour of character ch, looking in the override palette first.
bool lookup(const ArtLibrary& lib, const Sprite& s, const std::string& over, char ch,
            std::optional<Rgb>& out) {
    // Checks the place's override palette first, then the sprite's own, skipping an empty override
    // name. A named palette that does not exist fails at once. A character missing from the
    // override falls through to the sprite's palette, so an override need only list the characters
    // it changes.
    for (const std::string* name : {&over, &s.palette}) {
        if (name->empty())
            continue;
        auto p = lib.palettes.find(*name);
        if (p == lib.palettes.end())
            return false;
        auto e = p->second.entries.find(ch);
        if (e != p->second.entries.end()) {
            out = e->second;
            return true;
        }
    }
    return false;
}

}  // namespace

// Stops at the first failing file. A folder with no .txt files, or one that cannot be read, is an
// error too.
bool loadArtLibrary(const std::string& dir, ArtLibrary& lib, std::string& error) {
    auto names = textFiles(dir);
    if (names.empty()) {
        error = "no .txt art files in " + dir;
        return false;
    }
    for (const auto& n : names) {
        FileParser parser(lib, dir + "/" + n);
        try {
            parser.run();
        } catch (const std::exception& e) {
            error = dir + "/" + n + ":" + std::to_string(parser.line()) + ": " + e.what();
            return false;
        }
    }
    return true;
}

bool drawSprite(Canvas& c, const ArtLibrary& lib, const Placement& p, std::string& error) {
    auto it = lib.sprites.find(p.sprite);
    if (it == lib.sprites.end()) {
        error = "unknown sprite " + p.sprite;
        return false;
    }
    const Sprite& s = it->second;
    // The first character whose colour cannot be found stops drawing, and pixels already drawn
    // stay on c.
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            char ch = s.rows[y][x];
            std::optional<Rgb> colour;
            if (!lookup(lib, s, p.palette, ch, colour)) {
                error = s.origin + ": sprite " + p.sprite + ": character '" + ch +
                        "' not in palette " + (p.palette.empty() ? s.palette : p.palette);
                return false;
            }
            if (!colour)
                continue;
            // Flip mirrors x first; turn then maps (tx, y) to (height-1-y, tx), a clockwise
            // quarter turn. For a sprite 3 wide and 2 tall, text pixel (2, 0) lands at (1, 2), so
            // the result is 2 wide and 3 tall.
            int tx = p.flip ? s.width() - 1 - x : x;
            int ty = y;
            if (p.turn) {
                ty = tx;
                tx = s.height() - 1 - y;
            }
            // Each text pixel fills a scale x scale block. With scale 2 and the place at (10, 4),
            // text pixel (3, 1) covers x 16..17 and y 6..7.
            fillRect(c, p.x + tx * p.scale, p.y + ty * p.scale, p.x + (tx + 1) * p.scale,
                     p.y + (ty + 1) * p.scale, *colour);
        }
    return true;
}

Canvas spriteCanvas(const ArtLibrary& lib, const std::string& name, const std::string& palette) {
    auto it = lib.sprites.find(name);
    if (it == lib.sprites.end())
        throw std::runtime_error("unknown sprite " + name);
    // The canvas starts filled with the mask colour, so transparent characters stay mask-coloured;
    // scale 1 gives one canvas pixel per character.
    Canvas c(it->second.width(), it->second.height());
    Placement p;
    p.sprite = name;
    p.scale = 1;
    p.palette = palette;
    std::string error;
    if (!drawSprite(c, lib, p, error))
        throw std::runtime_error(error);
    return c;
}

// Placements are drawn in file order, so later ones cover earlier ones; an error gets the sheet's
// path as a prefix.
bool drawSheet(Canvas& c, const ArtLibrary& lib, const SheetDef& sheet, std::string& error) {
    for (const auto& p : sheet.places)
        if (!drawSprite(c, lib, p, error)) {
            error = sheet.path + ": " + error;
            return false;
        }
    return true;
}
