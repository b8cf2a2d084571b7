// data/Stage/PrtFoundry.png: the Rust Foundry in rust and soot — riveted
// plates with a hot-lit rim, soot bricks and iron panels behind, pipes,
// gears, gauges, chains, and furnaces, gears and steam that move.
#include <cmath>

#include "art_tiles.h"

namespace {

// Builds the foundry tileset's design. foundryTileset fills the shared TilesetDesign with plate as
// the block texel, the rim, edge and water colours, and decorate. decorate runs five helpers that
// place cells at fixed tile numbers of the shared layout: walls and openings, props, front
// scenery, four-frame animations stacked one row apart from row 5, and blocks 56 to 63. Walls,
// pipes, furnace mouths and doors all start from wallCell, so they share the soot bricks and iron
// panels.
const Rgb Outline = hex(0x120a08);
const Rgb Iron = hex(0x3a3438), IronLight = hex(0x5a5258), IronDark = hex(0x241e22);
const Rgb Rust = hex(0x8a4a2a), RustLight = hex(0xc0703a), RustDark = hex(0x5a2e1c);
const Rgb Copper = hex(0xb0683a), CopperLight = hex(0xe09a5a);
const Rgb Fire = hex(0xf08a2a), FireHot = hex(0xffe08a), FireDeep = hex(0xc0401a);

// Block texel for riveted plates, laid out per 16-pixel tile through lx and ly. The base is noise
// between two browns, with rusty patches where the coarse noise tops 0.72. The top and left edges
// are lit and the bottom and right edges dark, so neighbouring blocks read as separate plates.
Rgb plate(int x, int y) {
    int lx = x % 16, ly = y % 16;
    float n = tileNoise(x, y, 4, 81);
    Rgb c = mix(hex(0x6a3a24), hex(0x7e4a2c), n);
    if (tileNoise(x, y, 8, 82) > 0.72f)
        c = mix(c, RustLight, 0.4f);
    if (ly == 0 || lx == 0)
        c = mix(c, hex(0xa86a44), 0.5f);
    if (ly == 15 || lx == 15)
        c = hex(0x3a1e14);
    // Rivets sit at (3 or 12, 3 or 12), and the next test puts a dark pixel at the lower right of
    // each.
    bool rivet = (lx == 3 || lx == 12) && (ly == 3 || ly == 12);
    if (rivet)
        c = hex(0xc8906a);
    if ((lx == 4 || lx == 13) && (ly == 4 || ly == 13))
        c = hex(0x3a1e14);
    // Below row 8, columns where (5 lx + 3) % 7 is 0, that is lx = 5 and 12, are darkened when
    // their hash bit is set.
    if (ly > 8 && (lx * 5 + 3) % 7 == 0 && hash3(lx, 0, 83) % 2)
        c = shade(c, 0.8f);  // rust running down
    return c;
}

Rgb sootBrick(int x, int y, int seed) {
    // Bricks are 8 wide and 4 tall, and every other row is shifted by 4. The last row and column
    // of each brick are mortar. Each brick takes one shade from hashUnit of its column and row,
    // and its top row is lightened. For (5, 6): row 1, shift 4, lx = 1, ly = 2, so the pixel
    // belongs to brick column 1 of row 1.
    int row = y / 4, shift = (row % 2) * 4, lx = (x + shift) % 8, ly = y % 4;
    if (ly == 3 || lx == 7)
        return hex(0x120c0c);
    Rgb c = mix(hex(0x2a1e1e), hex(0x3a2826), hashUnit((x + shift) / 8, row, seed));
    if (ly == 0)
        c = mix(c, hex(0x5a3a30), 0.4f);
    return c;
}

// Expects cell coordinates 0 to 15: the top row and left column are lit, and the bottom row and
// right column are dark.
Rgb panel(int x, int y) {
    Rgb c = mix(IronDark, Iron, tileNoise(x, y, 8, 91) * 0.6f);
    if (x == 0 || y == 0)
        c = IronLight;
    if (x == 15 || y == 15)
        c = hex(0x141012);
    return c;
}

Canvas wallCell(int kind) {
    Canvas c = newCell();
    if (kind < 3)
        fillCell(c, [kind](int x, int y) { return sootBrick(x, y, 90 + kind); });
    else
        fillCell(c, panel);
    return c;
}

// Draws a band seven pixels across, centred on at and running the length of the cell. It has
// outline at ±3, lit copper at −2 and −1, copper at 0, and dark rust at 1 and 2. A nine-pixel
// collar of outline then goes across at row or column 7.
Canvas pipe(Canvas c, bool vertical, int at) {
    for (int i = 0; i < 16; ++i)
        for (int k = -3; k <= 3; ++k) {
            Rgb col = k == -3 || k == 3 ? Outline : k <= -1 ? CopperLight : k == 0 ? Copper : RustDark;
            vertical ? c.set(at + k, i, col) : c.set(i, at + k, col);
        }
    for (int k = -4; k <= 4; ++k)
        vertical ? c.set(at + k, 7, Outline) : c.set(7, at + k, Outline);
    return c;
}

void drawWalls(Canvas& w) {
    putTile(w, 1, wallCell(0));
    putTile(w, 2, wallCell(1));
    Canvas stained = wallCell(2);
    // Darkens columns 4 to 11 most at the centre: the factor is 0.6 at x = 8 and 0.8 at x = 4.
    for (int y = 0; y < 16; ++y)
        for (int x = 4; x < 12; ++x)
            stained.set(x, y, shade(stained.get(x, y), 0.6f + 0.05f * std::abs(x - 8)));
    putTile(w, 3, stained);
    putTile(w, 4, wallCell(3));
    Canvas vent = wallCell(3);
    for (int y = 4; y < 12; y += 2)
        fillRect(vent, 3, y, 13, y + 1, hex(0x0a0808));
    putTile(w, 5, vent);
    putTile(w, 6, pipe(wallCell(0), true, 8));
    putTile(w, 7, pipe(wallCell(1), false, 8));
    Canvas gauge = wallCell(3);
    fillCircle(gauge, 8, 8, 5.5f, Outline);
    fillCircle(gauge, 8, 8, 4.5f, hex(0xe8dcc0));
    line(gauge, 8, 8, 11, 5, hex(0xc03020));
    fillRect(gauge, 7, 13, 9, 16, Copper);
    putTile(w, 8, gauge);
}

// A two-by-two furnace mouth: a hole through the wall glowing from behind.
Canvas grate(int k) {
    // Draws quarter k of a 32 x 32 furnace mouth over bricks whose seed alternates by column. The
    // opening spans 4 to 27 and is cut to MaskRgb except for bars where gx % 5 is 0. A two-pixel
    // rim is lit on its top and left and outlined on its bottom and right. In k = 1 (ox = 16) the
    // bars fall on local x = 4 and 9.
    Canvas c = wallCell(k % 2);
    int ox = (k % 2) * 16, oy = (k / 2) * 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int gx = x + ox, gy = y + oy;
            bool inside = gx >= 4 && gx < 28 && gy >= 4 && gy < 28;
            bool rim = gx >= 2 && gx < 30 && gy >= 2 && gy < 30 && !inside;
            if (rim)
                c.set(x, y, gx == 2 || gy == 2 ? IronLight : gx == 29 || gy == 29 ? Outline : Iron);
            if (inside)
                c.set(x, y, (gx % 5 == 0) ? Iron : MaskRgb);
        }
    return c;
}

void drawOpenings(Canvas& w) {
    for (int k = 0; k < 4; ++k)
        putTile(w, 9 + k, grate(k));
    Canvas porthole = wallCell(3);
    fillCircle(porthole, 8, 8, 6, Outline);
    fillCircle(porthole, 8, 8, 5, Copper);
    fillCircle(porthole, 8, 8, 3.8f, MaskRgb);
    putTile(w, 13, porthole);
    Canvas chute = wallCell(3);
    fillRect(chute, 3, 0, 13, 16, Outline);
    fillRect(chute, 4, 0, 12, 16, MaskRgb);
    putTile(w, 14, chute);
    for (int half = 0; half < 2; ++half) {
        Canvas door = wallCell(3);
        // half 0 (tile 15) starts the frame two rows down to leave a lintel. half 1 (tile 31)
        // starts at row 0 so it continues the top.
        fillRect(door, 2, half ? 0 : 2, 14, 16, Outline);
        fillRect(door, 3, half ? 0 : 3, 13, 16, hex(0x0a0606));
        for (int y = half ? 1 : 4; y < 16; y += 3)
            fillRect(door, 3, y, 13, y + 1, hex(0x1e1414));
        putTile(w, half ? 31 : 15, door);
    }
}

// Draws a solid disc of radius 5 with teeth out to 7 where cos(8a) > 0.2, giving eight teeth.
// Pixels with dx + dy < −2 take the light colour, and the hub is outline.
Canvas gear(float angle, Rgb base, Rgb light) {
    Canvas c = newCell();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float dx = x + 0.5f - 8, dy = y + 0.5f - 8, r = std::hypot(dx, dy);
            float a = std::atan2(dy, dx) + angle;
            bool tooth = std::cos(8 * a) > 0.2f;
            if (r < 5 || (r < 7 && tooth))
                c.set(x, y, dx + dy < -2 ? light : base);
            if (r < 1.8f)
                c.set(x, y, Outline);
        }
    outlineCell(c, Outline);
    return c;
}

Canvas chain(int length) {
    Canvas c = newCell();
    // Links are three rows tall and alternate between wide (6 to 10) and narrow (7 to 9); wide
    // links get a dark centre. A chain shorter than 16 ends in a copper block three rows tall.
    for (int y = 0; y < length; y += 3) {
        bool side = (y / 3) % 2;
        fillRect(c, side ? 7 : 6, y, side ? 9 : 10, y + 3, IronLight);
        fillRect(c, 7, y + 1, 9, y + 2, side ? IronLight : IronDark);
    }
    if (length < 16)
        fillRect(c, 6, length, 10, length + 3, Copper);
    outlineCell(c, Outline);
    return c;
}

Canvas anvil() {
    Canvas c = newCell();
    fillRect(c, 2, 7, 14, 10, Iron);
    fillRect(c, 2, 7, 14, 8, IronLight);
    fillPolygon(c, {0, 7, 2, 7, 2, 9}, Iron);
    fillRect(c, 5, 10, 11, 13, IronDark);
    fillRect(c, 3, 13, 13, 16, Iron);
    outlineCell(c, Outline);
    return c;
}

Canvas oilDrum(Rgb paint) {
    Canvas c = newCell();
    fillRect(c, 3, 3, 13, 16, paint);
    fillRect(c, 4, 3, 6, 16, shade(paint, 1.3f));
    fillRect(c, 11, 3, 13, 16, shade(paint, 0.6f));
    fillRect(c, 3, 6, 13, 7, Outline);
    fillRect(c, 3, 12, 13, 13, Outline);
    outlineCell(c, Outline);
    return c;
}

Canvas lever(bool up) {
    Canvas c = newCell();
    fillRect(c, 4, 11, 12, 16, Iron);
    fillRect(c, 4, 11, 12, 12, IronLight);
    line(c, 8, 12, up ? 11 : 5, 3, IronLight);
    fillCircle(c, up ? 11 : 5, 3, 1.6f, hex(0xc03020));
    outlineCell(c, Outline);
    return c;
}

Canvas coal() {
    Canvas c = newCell();
    fillEllipse(c, 8, 14, 7, 4, hex(0x1e1818));
    for (int i = 0; i < 7; ++i)
        c.set(2 + int(hash3(i, 0, 97) % 12), 11 + int(hash3(i, 1, 97) % 4), hex(0x4a4048));
    c.set(7, 12, FireDeep);
    outlineCell(c, Outline);
    return c;
}

Canvas tools() {
    Canvas c = newCell();
    fillRect(c, 1, 3, 15, 4, IronDark);
    line(c, 4, 4, 4, 13, IronLight);
    fillRect(c, 2, 12, 7, 14, Iron);
    line(c, 9, 4, 12, 12, RustLight);
    fillRect(c, 11, 11, 14, 14, Iron);
    outlineCell(c, Outline);
    return c;
}

Canvas girder(bool vertical) {
    Canvas c = newCell();
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 16; ++k) {
            bool rail = k < 2 || k > 13;
            bool web = !rail && ((i + k) % 8 == 0 || (i - k + 16) % 8 == 0);
            if (rail || web)
                vertical ? c.set(k, i, rail ? Rust : RustDark) : c.set(i, k, rail ? Rust : RustDark);
        }
    outlineCell(c, Outline);
    return c;
}

Canvas crate() {
    Canvas c = newCell();
    fillRect(c, 1, 2, 15, 16, hex(0x6a4a30));
    frameRect(c, 1, 2, 15, 16, hex(0x9a7048));
    line(c, 2, 15, 14, 3, hex(0x9a7048));
    fillRect(c, 5, 7, 11, 10, hex(0x2a1e1a));
    outlineCell(c, Outline);
    return c;
}

Canvas valve() {
    Canvas c = newCell();
    c = pipe(c, false, 11);
    fillRect(c, 7, 3, 9, 11, Copper);
    fillEllipse(c, 8, 3, 5, 1.6f, hex(0xc03020));
    outlineCell(c, Outline);
    return c;
}

void drawProps(Canvas& w) {
    putTile(w, 16, gear(0, Copper, CopperLight));
    putTile(w, 17, gear(0.2f, Iron, IronLight));
    putTile(w, 18, chain(16));
    putTile(w, 19, chain(9));
    putTile(w, 20, anvil());
    putTile(w, 21, oilDrum(hex(0x8a3a2a)));
    putTile(w, 22, oilDrum(hex(0x3a5a4a)));
    putTile(w, 23, lever(true));
    putTile(w, 24, lever(false));
    putTile(w, 25, coal());
    putTile(w, 26, tools());
    putTile(w, 27, girder(false));
    putTile(w, 28, girder(true));
    putTile(w, 29, crate());
    putTile(w, 30, valve());
}

Canvas furnaceFire(int frame) {
    Canvas c = newCell();
    fillRect(c, 1, 6, 15, 16, Iron);
    fillRect(c, 1, 6, 15, 7, IronLight);
    fillRect(c, 3, 9, 13, 16, hex(0x1a0c08));
    // Each column from 3 to 12 gets a flame 2 to 6 tall, hashed with the frame so the flames
    // flicker. Each flame has a hot top pixel, Fire above row 14 and deep fire below. A height of
    // 4 gives row 12 hot, row 13 Fire, and rows 14 and 15 deep.
    for (int x = 3; x < 13; ++x) {
        int h = 2 + int(hash3(x, frame, 101) % 5);
        for (int y = 16 - h; y < 16; ++y)
            c.set(x, y, y < 16 - h + 1 ? FireHot : y < 14 ? Fire : FireDeep);
    }
    outlineCell(c, Outline);
    return c;
}

// A lamp on a short post whose foot stands on the floor below the cell.
Canvas warningLight(int frame) {
    Canvas c = newCell();
    fillRect(c, 4, 14, 12, 16, Iron);
    fillRect(c, 4, 14, 12, 15, IronLight);
    fillRect(c, 7, 11, 9, 14, IronDark);
    fillRect(c, 5, 8, 11, 11, Iron);
    // The lamp is lit in frames 0 and 1 and dark in 2 and 3, so it blinks once per loop.
    bool on = frame < 2;
    fillEllipse(c, 8, 6, 3, 3, on ? hex(0xff5a3a) : hex(0x6a1e1a));
    if (on)
        c.set(7, 5, hex(0xffc0a0));
    outlineCell(c, Outline);
    // The two glow pixels go in after outlineCell so they get no outline of their own.
    if (on)
        for (int k : {1, 14})
            c.set(k, 6, hex(0xff8a5a));
    return c;
}

Canvas steam(int frame) {
    Canvas c = newCell();
    fillRect(c, 6, 13, 10, 16, Iron);
    for (int i = 0; i < 3; ++i) {
        // Three puffs rise 3 pixels a frame from row 11 and wrap after 12, so the four frames
        // loop. Each puff grows and darkens as it rises: in frame 0, puff 1 sits at row 7 with
        // radius 1.5 + 4/6 ≈ 2.2 and mix weight 4/12.
        float y = 11 - ((frame * 3 + i * 4) % 12);
        float r = 1.5f + (11 - y) / 6;
        fillCircle(c, 8 + (i - 1) * 1.5f, y, r, mix(hex(0xd8d0d0), hex(0x8a8080), (11 - y) / 12));
    }
    return c;
}

void drawAnimatedAndFront(Canvas& w) {
    for (int f = 0; f < 4; ++f) {
        putTile(w, 84 + 16 * f, furnaceFire(f));
        // The eight teeth repeat every π/4, and each frame turns π/16. After four frames the teeth
        // are back where frame 0 had them, so the loop closes.
        putTile(w, 85 + 16 * f, gear(f * 3.14159f / 16, Copper, CopperLight));
        putTile(w, 86 + 16 * f, steam(f));
        putTile(w, 87 + 16 * f, warningLight(f));
    }
    putTile(w, 76, girder(false));
    putTile(w, 77, girder(true));
    putTile(w, 78, chain(16));
    putTile(w, 79, pipe(newCell(), true, 8));
    putTile(w, 88, pipe(newCell(), false, 8));
    putTile(w, 89, pipe(newCell(), true, 8));
    putTile(w, 90, chain(16));
    putTile(w, 91, chain(10));
    putTile(w, 92, girder(false));
    putTile(w, 93, girder(true));
    Canvas grating = newCell();
    for (int x = 0; x < 16; x += 3)
        fillRect(grating, x, 0, x + 1, 16, IronDark);
    fillRect(grating, 0, 0, 16, 2, Iron);
    putTile(w, 94, grating);
    Canvas smoke = newCell();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x + y) % 2 == 0 && tileNoise(x, y, 8, 111) > 0.45f)
                smoke.set(x, y, hex(0x1a1414));
    putTile(w, 95, smoke);
}

void drawExtras(Canvas& w) {
    putTile(w, 104, gear(0.1f, Iron, IronLight));
    putTile(w, 105, oilDrum(hex(0x8a6a2a)));
    putTile(w, 106, crate());
    putTile(w, 107, coal());
    putTile(w, 108, tools());
    putTile(w, 109, anvil());
    putTile(w, 110, lever(true));
    putTile(w, 111, valve());
    // 56 a riveted boiler block, 57 a crate to climb: both plainly solid, in
    // front of the soot bricks of the wall.
    Canvas boiler = newCell();
    fillCell(boiler, panel);
    frameRect(boiler, 0, 0, 16, 16, Outline);
    fillRect(boiler, 1, 1, 15, 2, IronLight);
    for (int x : {3, 12})
        for (int y : {4, 12})
            boiler.set(x, y, IronLight);
    putTile(w, 56, boiler);
    Canvas crateBlock = newCell();
    fillRect(crateBlock, 0, 0, 16, 16, Outline);
    fillRect(crateBlock, 1, 1, 15, 15, hex(0x9a7048));
    fillRect(crateBlock, 2, 2, 14, 14, hex(0x6a4a30));
    line(crateBlock, 2, 13, 13, 2, hex(0x9a7048));
    fillRect(crateBlock, 5, 6, 11, 9, hex(0x2a1e1a));
    putTile(w, 57, crateBlock);
    // Tiles 58 and 59 are bare iron panels. Tiles 60 to 63 are plates with rust specks where (3x +
    // 5y + t) % 17 is 0, so each block's specks fall differently.
    for (int t = 58; t < 64; ++t) {
        Canvas b = newCell();
        if (t < 60)
            fillCell(b, panel);
        else
            fillCell(b, [t](int x, int y) {
                Rgb c = plate(x, y);
                return (x * 3 + y * 5 + t) % 17 == 0 ? RustLight : c;
            });
        putTile(w, t, b);
    }
}

// Every helper writes its own tile numbers and none are shared, so the order of these calls does
// not matter.
void decorate(Canvas& w, const TilesetDesign&) {
    drawWalls(w);
    drawOpenings(w);
    drawProps(w);
    drawAnimatedAndFront(w);
    drawExtras(w);
}

}  // namespace

// The name gives PrtFoundry.png and Foundry.pxa.txt. The water tones run from foam to deep.
TilesetDesign foundryTileset() {
    TilesetDesign d;
    d.name = "Foundry";
    d.outline = Outline;
    d.blockTexel = plate;
    d.lipLight = hex(0xf0a050);
    d.lipDark = hex(0xa85a2a);
    d.edgeLight = hex(0xb07a54);
    d.edgeShade = hex(0x2a140c);
    d.waterFoam = hex(0xe0e8b0);
    d.waterLight = hex(0x9aa868);
    d.waterBody = hex(0x4a6040);
    d.waterDeep = hex(0x263424);
    d.decorate = decorate;
    return d;
}
