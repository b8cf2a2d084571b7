// Pixel art kept as text: palettes, character-grid sprites and sheets that
// place sprites, read from the .txt files of the art folder.
//
//   palette NAME [base OTHER]      one entry per line: CHAR RRGGBB | CHAR none
//   end
//   sprite NAME PALETTE            rows of palette characters, equal widths
//   end
//   sheet PATH WIDTH HEIGHT        output image relative to the game folder
//     place SPRITE X Y [scale N] [flip] [turn] [palette P]
//   end
//
// Lines starting with '#' are comments. A place's palette overrides the
// sprite's own for the characters it defines (costumes, variants). `flip`
// mirrors the sprite left to right; `turn` then turns it a quarter clockwise
// (a picture pointing left comes to point up).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "canvas.h"

struct Palette {
    std::map<char, std::optional<Rgb>> entries;  // nullopt: transparent
};

struct Sprite {
    std::string palette;
    std::vector<std::string> rows;
    std::string origin;  // file:line, for messages
    int width() const { return rows.empty() ? 0 : int(rows[0].size()); }
    int height() const { return int(rows.size()); }
};

struct Placement {
    std::string sprite;
    int x = 0;
    int y = 0;
    int scale = 2;
    bool flip = false;
    bool turn = false;    // a quarter turn clockwise, after the flip
    std::string palette;  // empty: the sprite's own
};

struct SheetDef {
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<Placement> places;
};

struct ArtLibrary {
    std::map<std::string, Palette> palettes;
    std::map<std::string, Sprite> sprites;
    std::map<std::string, SheetDef> sheets;
};

// Reads every .txt file of dir (sorted by name). Returns false with a message
// naming the file and line on the first error.
bool loadArtLibrary(const std::string& dir, ArtLibrary& lib, std::string& error);

// Draws a sprite with its top-left at (x, y), each text pixel as a scale x
// scale block. Returns false (and sets error) for an unknown sprite, palette
// or character.
bool drawSprite(Canvas& c, const ArtLibrary& lib, const Placement& p, std::string& error);

// A sprite at 1:1 on its own transparent canvas (for procedural use).
Canvas spriteCanvas(const ArtLibrary& lib, const std::string& name, const std::string& palette = "");

// The sheet's placements drawn over c.
bool drawSheet(Canvas& c, const ArtLibrary& lib, const SheetDef& sheet, std::string& error);
