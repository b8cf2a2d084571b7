// The tilesets of the stages: the layout they share, the pieces every
// tileset draws the same way from its own colours (solid blocks, slopes,
// water), the helpers their decorations are drawn with, and the check that a
// tileset's picture agrees with its attribute table.
//
// Layout, tile number = 16 x row + column (the attribute tables in
// assets/stages/<name>.pxa.txt follow it):
//   row 0      0 empty; 1-14 back walls and openings (01); 15 a doorway's top
//   row 1      16-30 furniture and props behind the actors (01); 31 the
//              doorway's bottom
//   row 2      32-47 solid blocks (41): 32 + 1 (joined above) + 2 (right)
//              + 4 (below) + 8 (left), so auto tiles pick their edges
//   row 3      48-51 ceiling slopes (50-53), 52-55 floor slopes (54-57),
//              56-63 more solid blocks (41)
//   row 4      64-67 still water (60), 68-71 water over floor slopes
//              (74-77), 72-75 water under ceiling slopes (70-73), 76-79
//              scenery in front of the actors (02)
//   row 5      80-83 animated water (68), 84-87 animated scenery (08),
//              88-95 scenery in front of the actors (02)
//   rows 6-8   columns 0-7: frames 1-3 of the animated tiles above them;
//              columns 8-15: more props behind the actors (01)
#pragma once

#include <functional>
#include <string>

#include "art.h"
#include "canvas.h"

// The tileset is drawn in world pixels, 16 to a tile, and doubled.
constexpr int TilePixels = 16;
constexpr int TilesetRows = 9;

struct TilesetDesign {
    std::string name;  // PrtNAME.png, NAME.pxa.txt
    Rgb outline;
    std::function<Rgb(int x, int y)> blockTexel;  // solid blocks, tileable at 16
    Rgb lipLight, lipDark;                         // the lit rim on top of blocks
    Rgb edgeLight, edgeShade;                      // left rim, right and lower rims
    Rgb waterFoam, waterLight, waterBody, waterDeep;
    // Draws the tileset's own tiles (walls, props, animated scenery) on the
    // world-pixel canvas.
    std::function<void(Canvas& world, const TilesetDesign& d)> decorate;
};

// A tileset picture (512 x 288) from its design; throws when the picture
// disagrees with assets/stages/<name>.pxa.txt.
Canvas buildTileset(const BuildContext& ctx, const TilesetDesign& d);

// The four designs (art_tileset_*.cpp).
TilesetDesign townTileset();
TilesetDesign caveTileset();
TilesetDesign foundryTileset();
TilesetDesign hallTileset();

// Helpers for the designs. A cell is a 16 x 16 canvas, transparent at first.
Canvas newCell();
// Gives every transparent pixel next to a drawn one (left, right, above or
// below) the outline colour.
void outlineCell(Canvas& cell, Rgb outline);
// Copies a cell to tile number t of the world-pixel canvas (masked).
void putTile(Canvas& world, int t, const Canvas& cell);
// Fills a cell with texel(x, y).
void fillCell(Canvas& cell, const std::function<Rgb(int x, int y)>& texel);
// Value noise that repeats every 16 pixels in both directions.
float tileNoise(int x, int y, int cellSize, int seed);
