// DEBUG/VL_Tiles32.png: one 32 x 32 cell per tile attribute (column a mod 16,
// row a div 16) showing what the attribute does, with its value in small hex
// digits. The editors draw it at half opacity over the map and the tileset,
// so the colours are strong and every shape has a dark edge.
#include <cstdio>

#include "art_common.h"

namespace {

enum class Kind { Nothing, Solid, PlayerSolid, EntitySolid, Slope, Water, SlopeWater };

Kind kindOf(int a) {
    switch (a) {
    case 0x41: case 0x43: case 0x49: return Kind::Solid;
    case 0x46: case 0x4E: return Kind::PlayerSolid;
    case 0x44: case 0x4C: case 0x03: case 0x04: case 0x0B: case 0x0C: case 0x4B: case 0x61:
    case 0x63: case 0x64: case 0x69: case 0x6B: case 0x6C: return Kind::EntitySolid;
    case 0x60: case 0x68: return Kind::Water;
    default: break;
    }
    if (a >= 0x50 && a <= 0x5F)
        return Kind::Slope;
    if (a >= 0x70 && a <= 0x7F)
        return Kind::SlopeWater;
    return Kind::Nothing;
}

// A solid block: colour fill, light upper-left edge, dark outline, and a
// letter-free hatch so the kinds differ in pattern as well as colour.
void block(Canvas& c, int x, int y, Rgb fill, int hatch) {
    fillRect(c, x, y, x + 32, y + 32, Ink::Outline);
    fillRect(c, x + 1, y + 1, x + 31, y + 31, fill);
    fillRect(c, x + 1, y + 1, x + 31, y + 3, shade(fill, 1.35f));
    fillRect(c, x + 1, y + 1, x + 3, y + 31, shade(fill, 1.35f));
    fillRect(c, x + 3, y + 29, x + 31, y + 31, shade(fill, 0.6f));
    for (int i = 0; i < 32; ++i)
        for (int j = 4; j < 29; ++j)
            if (hatch && (i + j) % hatch == 0 && i > 3 && i < 29)
                c.set(x + i, y + j, shade(fill, 0.78f));
}

// Slope shape by the low three bits: the height of the surface at the left
// and right edge (0 top, 32 bottom); floors are solid below, ceilings above.
void slope(Canvas& c, int x, int y, int bits, Rgb fill, bool water) {
    static const int edges[8][2] = {{32, 16}, {16, 0}, {0, 16}, {16, 32},
                                    {0, 16},  {16, 32}, {32, 16}, {16, 0}};
    bool ceiling = (bits & 7) < 4;
    int left = edges[bits & 7][0], right = edges[bits & 7][1];
    if (water) {
        fillRect(c, x, y + 8, x + 32, y + 32, hex(0x2a7ad8));
        for (int i = 0; i < 32; i += 8)
            fillRect(c, x + i, y + 8, x + i + 4, y + 9, hex(0xa8e0ff));
    }
    for (int i = 0; i < 32; ++i) {
        float line = left + (right - left) * (i + 0.5f) / 32.0f;
        for (int j = 0; j < 32; ++j) {
            bool solid = ceiling ? j + 0.5f < line : j + 0.5f > line;
            if (!solid)
                continue;
            bool edge = std::abs(j + 0.5f - line) < 1.5f;
            c.set(x + i, y + j, edge ? shade(fill, 1.4f) : fill);
        }
    }
    frameRect(c, x, y, x + 32, y + 32, Ink::Outline);
}

void water(Canvas& c, int x, int y) {
    fillRect(c, x, y, x + 32, y + 32, hex(0x2a7ad8));
    for (int row = 6; row < 32; row += 8)
        for (int i = 0; i < 32; ++i)
            if ((i + row) % 8 < 3)
                c.set(x + i, y + row + ((i / 3) % 2), hex(0xa8e0ff));
    frameRect(c, x, y, x + 32, y + 32, hex(0x10306a));
}

void hexLabel(Canvas& c, const BuildContext& ctx, int a, int x, int y, bool dim) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", a);
    fillRect(c, x + 1, y + 1, x + 11, y + 9, Ink::Outline);
    drawTinyText(c, ctx, text, x + 3, y + 3, dim ? hex(0x8a94b8) : Ink::White);
}

}  // namespace

Canvas buildTileTypes(const BuildContext& ctx) {
    Canvas c(512, 512);
    for (int a = 0; a < 256; ++a) {
        int x = 32 * (a % 16), y = 32 * (a / 16);
        switch (kindOf(a)) {
        case Kind::Solid: block(c, x, y, hex(0x6a7a9a), 0); break;
        case Kind::PlayerSolid: block(c, x, y, hex(0xe07a2a), 6); break;
        case Kind::EntitySolid: block(c, x, y, hex(0x3aa84a), 4); break;
        case Kind::Slope: slope(c, x, y, a, hex(0x8a6ad8), false); break;
        case Kind::Water: water(c, x, y); break;
        case Kind::SlopeWater: slope(c, x, y, a, hex(0x8a6ad8), true); break;
        case Kind::Nothing: break;
        }
        if (a != 0)
            hexLabel(c, ctx, a, x, y, kindOf(a) == Kind::Nothing);
    }
    return c;
}
