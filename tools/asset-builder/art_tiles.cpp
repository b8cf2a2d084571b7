// The pieces every tileset draws alike from its colours: solid blocks with
// their sixteen edge combinations, the eight slopes, still, sloped and
// animated water; and the check of a tileset picture against its attributes.
#include "art_tiles.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Tile t sits at column t % 16 and row t / 16, both in putTile and in tileFault.
const int Columns = 16;

// A set bit means the neighbour on that side is also solid, so that side gets no rim. Joins 0 to
// 15 cover every combination.
enum Join { Above = 1, Right = 2, Below = 4, Left = 8 };

bool opaque(const Canvas& c, int x, int y) {
    return c.get(x, y) != MaskRgb;
}

// One solid block; open sides (no joining neighbour) get a rim.
Canvas blockCell(const TilesetDesign& d, int joins) {
    Canvas cell = newCell();
    fillCell(cell, d.blockTexel);
    // The sides are done left, right, below, then above. The top lip comes last so it lies over
    // the side shading in rows 1 and 2.
    const int last = TilePixels - 1;
    if (!(joins & Left))
        for (int y = 0; y < TilePixels; ++y) {
            cell.set(0, y, d.outline);
            cell.set(1, y, mix(cell.get(1, y), d.edgeLight, 0.6f));
        }
    if (!(joins & Right))
        for (int y = 0; y < TilePixels; ++y) {
            cell.set(last, y, d.outline);
            cell.set(last - 1, y, mix(cell.get(last - 1, y), d.edgeShade, 0.6f));
        }
    if (!(joins & Below))
        for (int x = 0; x < TilePixels; ++x) {
            cell.set(x, last, d.outline);
            cell.set(x, last - 1, mix(cell.get(x, last - 1), d.edgeShade, 0.5f));
        }
    if (!(joins & Above))
        for (int x = 0; x < TilePixels; ++x) {
            cell.set(x, 0, d.outline);
            // The lip skips a column whose side is open, so the side's outline runs unbroken to
            // the top. For example, with joins = Right, the lip is skipped at x 0.
            bool rim = (joins & Left || x > 0) && (joins & Right || x < last);
            if (rim) {
                cell.set(x, 1, d.lipLight);
                cell.set(x, 2, d.lipDark);
            }
        }
    return cell;
}

// Height of a slope's line at pixel column x, in pixels from the tile's top,
// for the attribute's low three bits (0-3 ceilings, 4-7 floors).
float slopeLine(int shape, float x) {
    // Shapes come in pairs that join into two-tile slopes. Shape 0 falls from 16 to 8 across the
    // 16-pixel width, and shape 1 continues from 8 to 0. Shapes 4 to 7 give the same lines as
    // floors.
    switch (shape & 7) {
    case 0: return 16 - x / 2;
    case 1: return 8 - x / 2;
    case 2: return x / 2;
    case 3: return 8 + x / 2;
    case 4: return x / 2;
    case 5: return 8 + x / 2;
    case 6: return 16 - x / 2;
    default: return 8 - x / 2;
    }
}

bool isFloor(int shape) {
    return (shape & 7) >= 4;
}

// Water seen through: every other world pixel, lighter near the top.
Rgb waterTexel(const TilesetDesign& d, int x, int y, int depthPixels) {
    // Pixels where x + y is odd are left transparent, so water is always see-through. tileFault
    // requires holes in water tiles.
    if ((x + y) % 2 != 0)
        return MaskRgb;
    // Depth is clamped at 24 pixels. Depth 8 blends a third of the way to waterDeep; depth 24 or
    // more is fully waterDeep.
    float t = std::min(1.0f, depthPixels / 24.0f);
    Rgb c = mix(d.waterBody, d.waterDeep, t);
    // The seed is fixed, so the sparkles land in the same places on every build. Halving x means
    // both columns of a pair share one hash.
    if (hash3(x / 2, y, 71) % 23 == 0)
        c = d.waterLight;
    return c;
}

// A slope; with water, the open side holds water.
Canvas slopeCell(const TilesetDesign& d, int shape, bool water) {
    Canvas cell = newCell();
    for (int x = 0; x < TilePixels; ++x) {
        // The line is taken at the column centre and rounded. fromEdge counts pixels into the
        // solid side: 0 is the outline, 1 the lip (or shading under a ceiling), and 2 the dark lip
        // on floors only.
        int edge = int(std::lround(slopeLine(shape, x + 0.5f)));
        for (int y = 0; y < TilePixels; ++y) {
            bool solid = isFloor(shape) ? y >= edge : y < edge;
            int fromEdge = isFloor(shape) ? y - edge : edge - 1 - y;
            if (solid) {
                Rgb c = d.blockTexel(x, y);
                if (fromEdge == 0)
                    c = d.outline;
                else if (fromEdge == 1)
                    c = isFloor(shape) ? d.lipLight : mix(c, d.edgeShade, 0.6f);
                else if (fromEdge == 2 && isFloor(shape))
                    c = d.lipDark;
                cell.set(x, y, c);
            } else if (water) {
                // The open side of a slope is treated as 8 pixels below the surface, so it matches
                // the top of waterCell variant 0.
                cell.set(x, y, waterTexel(d, x, y, 8 + y));
            }
        }
    }
    return cell;
}

Canvas waterCell(const TilesetDesign& d, int variant) {
    // Variant 0 is plain water darkening downward, 1 adds bubbles, 2 is uniformly deep (depth 24
    // gives waterDeep), and 3 adds weed.
    Canvas cell = newCell();
    for (int y = 0; y < TilePixels; ++y)
        for (int x = 0; x < TilePixels; ++x)
            cell.set(x, y, waterTexel(d, x, y, variant == 2 ? 24 : 8 + y / 2));
    if (variant == 1)  // a few bubbles rising
        for (auto [bx, by] : {std::pair{4, 11}, std::pair{5, 6}, std::pair{11, 3}}) {
            // These pixels are set outright, so bubbles show even on the transparent checker
            // cells.
            cell.set(bx, by, d.waterFoam);
            cell.set(bx + 1, by - 1, d.waterLight);
        }
    if (variant == 3)  // weed on the bottom of the pool
        for (int y = 6; y < TilePixels; ++y) {
            // Rounding 0.8 times the sine gives only -1, 0 or 1, so the strands wiggle by one
            // pixel.
            int sway = int(std::lround(std::sin(y * 0.8f)));
            cell.set(6 + sway, y, shade(d.lipDark, 0.9f));
            cell.set(10 - sway, y + 3, shade(d.lipLight, 0.8f));
        }
    return cell;
}

// The surface of a pool, frame f of 4: a wave that moves 4 pixels a frame.
Canvas surfaceCell(const TilesetDesign& d, int variant, int frame) {
    Canvas cell = newCell();
    const float pi = 3.14159265f;
    for (int x = 0; x < TilePixels; ++x) {
        // Each frame shifts the wave 4 pixels, a quarter of its 16-pixel period, so four frames
        // loop. Variant 1 is shifted 8 pixels, half a period, opposite variant 0. The top stays
        // within rows 3 to 5.
        float phase = 2 * pi * (x + 4 * frame + 8 * variant) / 16.0f;
        int top = 4 + int(std::lround(1.3f * std::sin(phase)));
        for (int y = top; y < TilePixels; ++y) {
            Rgb c = waterTexel(d, x, y, 4 + y);
            // The crest row is foam and the row below is light. Every third column, moving with
            // the frame, also lights the third row.
            if (y == top)
                c = d.waterFoam;
            else if (y == top + 1)
                c = d.waterLight;
            else if (y == top + 2 && (x + frame) % 3 == 0)
                c = d.waterLight;
            cell.set(x, y, c);
        }
    }
    return cell;
}

// A shimmer inside deep water, frame f of 4.
Canvas shimmerCell(const TilesetDesign& d, int variant, int frame) {
    Canvas cell = newCell();
    for (int y = 0; y < TilePixels; ++y)
        for (int x = 0; x < TilePixels; ++x) {
            Rgb c = waterTexel(d, x, y, 10);
            // Diagonal stripes 2 of 16 pixels wide move 4 pixels a frame. Only opaque texels are
            // lightened, so the checker holes remain.
            int band = (x + 2 * y + 4 * frame + 5 * variant) % 16;
            if (c != MaskRgb && band < 2)
                c = mix(c, d.waterLight, 0.6f);
            cell.set(x, y, c);
        }
    return cell;
}

void drawCommonTiles(Canvas& world, const TilesetDesign& d) {
    // Layout: blocks at 32 to 47 by join mask, dry slopes at 48 to 55, water variants at 64 to 67,
    // and watery slopes at 68 to 75. Animated tiles use columns 80 to 83, with frame f at 16 × f
    // further down.
    for (int joins = 0; joins < 16; ++joins)
        putTile(world, 32 + joins, blockCell(d, joins));
    for (int shape = 0; shape < 8; ++shape) {
        putTile(world, 48 + shape, slopeCell(d, shape, false));
        // Water over floors at 68-71, under ceilings at 72-75.
        putTile(world, shape >= 4 ? 64 + shape : 72 + shape, slopeCell(d, shape, true));
    }
    for (int v = 0; v < 4; ++v)
        putTile(world, 64 + v, waterCell(d, v));
    for (int f = 0; f < 4; ++f) {
        putTile(world, 80 + 16 * f, surfaceCell(d, 0, f));
        putTile(world, 81 + 16 * f, surfaceCell(d, 1, f));
        putTile(world, 82 + 16 * f, shimmerCell(d, 0, f));
        putTile(world, 83 + 16 * f, shimmerCell(d, 1, f));
    }
}

// Text after '#' is ignored. Every whitespace-separated word is read as hex, in tile order
// regardless of line breaks. A non-hex word makes stoi throw, and the count must be exactly one
// per tile: 256.
std::vector<int> readAttributes(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<int> values;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        for (std::string w; words >> w;)
            values.push_back(std::stoi(w, nullptr, 16));
    }
    if (values.size() != 256)
        throw std::runtime_error(path + ": expected 256 attributes");
    return values;
}

struct TileCheck {
    const Canvas& pic;  // the doubled picture
    int tile;
    int attribute;
    // The tile lies up to three rows below an animated tile, so attribute 00 may still carry a
    // drawn frame.
    bool frame;  // a further frame of an animated tile above it
};

std::string tileFault(const TileCheck& t) {
    // 32 is the doubled cell size, because the picture has already been scaled up.
    int ox = 32 * (t.tile % Columns), oy = 32 * (t.tile / Columns);
    int drawn = 0, holes = 0, wrongSolid = 0, wrongOpen = 0;
    int a = t.attribute;
    // Dry slopes are 0x50 to 0x57 and watery slopes 0x70 to 0x77. Water also covers 0x60, 0x68 and
    // everything from 0x70 up.
    bool slope = (a >= 0x50 && a <= 0x57) || (a >= 0x70 && a <= 0x77);
    bool water = a == 0x60 || a == 0x68 || a >= 0x70;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool on = opaque(t.pic, ox + x, oy + y);
            on ? ++drawn : ++holes;
            if (!slope)
                continue;
            // slopeLine works in world pixels, so the column centre is halved and the line
            // doubled. A 2-pixel margin either side excuses the outline and rounding. For example,
            // with 0x54 at x 16 the line is 8.25: rows 10 and up must be drawn, and rows 5 and
            // above must be empty unless the tile is water.
            float line = slopeLine(a, (x + 0.5f) / 2) * 2, py = y + 0.5f;
            bool solidSide = isFloor(a) ? py > line + 2 : py < line - 2;
            bool openSide = isFloor(a) ? py < line - 2 : py > line + 2;
            if (solidSide && !on)
                ++wrongSolid;
            if (openSide && on && !water)
                ++wrongOpen;
        }
    // Checks run in order and only the first fault is reported. Attribute 00 is settled before the
    // empty-tile check.
    if (a == 0)
        return drawn > 0 && !t.frame ? "is drawn but its attribute 00 hides it" : "";
    if (drawn == 0)
        return "is empty";
    if (a == 0x41 && holes > 0)
        return "is solid but has transparent pixels";
    if (wrongSolid > 0 || wrongOpen > 0)
        return "does not follow the line of slope " + std::to_string(a & 7);
    if (water && holes == 0)
        return "is water but not see-through";
    bool known = a == 0x01 || a == 0x02 || a == 0x08 || a == 0x41 || slope || water;
    return known ? "" : "has an attribute this tileset does not use";
}

void checkAttributes(const Canvas& pic, const std::vector<int>& attributes, const std::string& name) {
    // Tiles past the bottom of the picture are not examined, but they must have attribute 00.
    int rows = pic.h / 32;
    for (int t = 0; t < 256; ++t) {
        bool frame = false;
        // A tile counts as a further frame when a tile 1 to 3 rows above has a nonzero attribute
        // whose low hex digit is 8 to F.
        for (int up = 1; up <= 3 && t - 16 * up >= 0; ++up)
            frame = frame || (attributes[t - 16 * up] % 16 > 7 && attributes[t - 16 * up] != 0);
        if (t / Columns >= rows) {
            if (attributes[t] != 0)
                throw std::runtime_error("Prt" + name + ".png: tile " + std::to_string(t) +
                                         " has an attribute but no picture");
            continue;
        }
        std::string fault = tileFault({pic, t, attributes[t], frame});
        if (!fault.empty())
            throw std::runtime_error("Prt" + name + ".png: tile " + std::to_string(t) + " " + fault);
    }
}

}  // namespace

Canvas newCell() {
    return Canvas(TilePixels, TilePixels);
}

void outlineCell(Canvas& cell, Rgb outline) {
    // Reading from a copy stops new outline pixels from spreading the outline further. Only the
    // four direct neighbours count.
    Canvas src = cell;
    for (int y = 0; y < cell.h; ++y)
        for (int x = 0; x < cell.w; ++x)
            if (!opaque(src, x, y) && (opaque(src, x - 1, y) || opaque(src, x + 1, y) ||
                                       opaque(src, x, y - 1) || opaque(src, x, y + 1)))
                cell.set(x, y, outline);
}

void putTile(Canvas& world, int t, const Canvas& cell) {
    blit(world, cell, 0, 0, TilePixels, TilePixels, TilePixels * (t % Columns),
         TilePixels * (t / Columns), true);
}

void fillCell(Canvas& cell, const std::function<Rgb(int x, int y)>& texel) {
    for (int y = 0; y < cell.h; ++y)
        for (int x = 0; x < cell.w; ++x)
            cell.set(x, y, texel(x, y));
}

float tileNoise(int x, int y, int cellSize, int seed) {
    // This is value noise: smoothstep weights blend the four lattice values. Lattice indices wrap
    // modulo n, which keeps noise seamless across tile edges. The double modulo keeps negative
    // indices in range. For example, with cellSize 4 and a 16-pixel tile, n is 4 and x 15 blends
    // toward lattice 0.
    int n = TilePixels / cellSize;
    float fx = float(x) / cellSize, fy = float(y) / cellSize;
    int xi = int(std::floor(fx)), yi = int(std::floor(fy));
    float u = fx - xi, v = fy - yi;
    u = u * u * (3 - 2 * u);
    v = v * v * (3 - 2 * v);
    auto at = [&](int i, int j) { return hashUnit(((i % n) + n) % n, ((j % n) + n) % n, seed); };
    float a = at(xi, yi), b = at(xi + 1, yi), c = at(xi, yi + 1), e = at(xi + 1, yi + 1);
    return a + (b - a) * u + (c - a) * v + (a - b - c + e) * u * v;
}

Canvas buildTileset(const BuildContext& ctx, const TilesetDesign& d) {
    Canvas world(Columns * TilePixels, TilesetRows * TilePixels);
    drawCommonTiles(world, d);
    // The design draws after the common tiles and may paint over them. The result is doubled and
    // then checked against assets/stages/<name>.pxa.txt. Any fault throws, so a mismatched tileset
    // is never returned.
    d.decorate(world, d);
    Canvas pic(world.w * 2, world.h * 2);
    blitScaled(pic, world, 0, 0, 2);
    checkAttributes(pic, readAttributes(ctx.assetsDir + "/stages/" + d.name + ".pxa.txt"), d.name);
    return pic;
}
