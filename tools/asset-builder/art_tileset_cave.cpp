// data/Stage/PrtCave.png: the tide caves in teals — wet rock with a lit
// mossy rim, back walls of darker rock, crystals, roots, mushrooms, drips
// and glowing crystals that pulse.
#include <cmath>

#include "art_tiles.h"

namespace {

// Builds the cave tileset's design. caveTileset fills the shared TilesetDesign with rock as the
// block texel, the rim, edge and water colours, and decorate. decorate runs five helpers, each
// drawing 16 x 16 cells and placing them with putTile at fixed tile numbers of the shared layout:
// back walls and openings, props, front scenery and animations, then extra props and blocks. Walls
// and openings start from back(seed). Openings cut their pixels to MaskRgb.
const Rgb Outline = hex(0x071418);
const Rgb Crystal = hex(0x5ae0d0), CrystalLight = hex(0xc8fff4), CrystalDark = hex(0x2a8a90);
const Rgb Pink = hex(0xe08ab8), PinkLight = hex(0xffd0e8);
const Rgb Moss = hex(0x3a7a5a), MossLight = hex(0x6ab07a);
const Rgb Root = hex(0x5a4a3a), RootLight = hex(0x7a6a4a);
const Rgb Bone = hex(0xd8d0b8), Wood = hex(0x6a4a34), WoodLight = hex(0x9a7048);

Rgb rock(int x, int y) {
    float n = 0.6f * tileNoise(x, y, 8, 11) + 0.4f * tileNoise(x, y, 4, 12);
    const Rgb tones[4] = {hex(0x1c4850), hex(0x245a62), hex(0x2c6a70), hex(0x387a7e)};
    Rgb c = tones[std::min(3, int(n * 4))];
    // This is the fine noise one pixel up minus the noise here. A drop of more than 0.12 lightens
    // the pixel like a lit ledge, and a rise of more than 0.14 shades it.
    float ridge = tileNoise(x, y - 1, 4, 12) - tileNoise(x, y, 4, 12);
    if (ridge > 0.12f)
        c = mix(c, hex(0x5a9a98), 0.5f);
    if (ridge < -0.14f)
        c = shade(c, 0.8f);
    return c;
}

// Uses the same scheme for back walls, but blends smoothly between two darker tones and draws only
// lit ridges. The seed picks the pattern, and seed + 1 drives the fine octave.
Rgb backRock(int x, int y, int seed) {
    float n = 0.6f * tileNoise(x, y, 8, seed) + 0.4f * tileNoise(x, y, 4, seed + 1);
    Rgb c = mix(hex(0x0e2630), hex(0x1a3a44), n);
    float ridge = tileNoise(x, y - 1, 4, seed + 1) - tileNoise(x, y, 4, seed + 1);
    if (ridge > 0.15f)
        c = mix(c, hex(0x2a5058), 0.6f);
    return c;
}

Canvas back(int seed) {
    Canvas c = newCell();
    fillCell(c, [seed](int x, int y) { return backRock(x, y, seed); });
    return c;
}

// Draws three spikes on c, which is taken by value and returned so callers can pass a fresh cell
// or a wall. The spikes sit at x = 3, 7 and 11, each plus a hashed 0 or 1, and are 5 to 10 tall.
// Each is a triangle from x - 2 to x + 2 on the bottom row, with a light line up its left face.
Canvas crystals(Canvas c, Rgb base, Rgb light, int seed) {
    for (int i = 0; i < 3; ++i) {
        int x = 3 + 4 * i + int(hash3(i, seed, 3) % 2), h = 5 + int(hash3(i, seed, 4) % 6);
        fillPolygon(c, {float(x - 2), 15.5f, float(x), float(15 - h), float(x + 2), 15.5f}, base);
        line(c, x - 1, 14, x, 16 - h, light);
    }
    return c;
}

void drawWalls(Canvas& w) {
    putTile(w, 1, back(21));
    putTile(w, 2, back(23));
    putTile(w, 3, back(25));
    Canvas dark = back(27);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            dark.set(x, y, shade(dark.get(x, y), 0.7f));
    putTile(w, 4, dark);
    Canvas roots = back(29);
    // Draws four roots at x = 2, 6, 10 and 14, with lengths 6, 8, 10 and 12. Each root steps one
    // pixel right and back every three rows through (y / 3) % 2.
    for (int i = 0; i < 4; ++i)
        for (int y = 0; y < 6 + 2 * i; ++y)
            roots.set(2 + 4 * i + (y / 3) % 2, y, i % 2 ? Root : RootLight);
    putTile(w, 5, roots);
    Canvas wet = back(31);
    for (int x = 0; x < 16; x += 3)
        line(wet, x, 0, x + 1, 5 + int(hash3(x, 0, 5) % 8), hex(0x3a7a88));
    putTile(w, 6, wet);
    Canvas veins = back(33);
    line(veins, 0, 12, 6, 8, CrystalDark);
    line(veins, 6, 8, 15, 10, CrystalDark);
    veins.set(6, 8, Crystal);
    putTile(w, 7, veins);
    Canvas glowWall = back(35);
    putTile(w, 8, crystals(glowWall, CrystalDark, Crystal, 8));
}

// A two-by-two hole in the back rock that lets the sea glow through.
Canvas hole(int k) {
    // Draws quarter k of a 32 x 32 hole. k % 2 picks the column and k / 2 the row, so tiles 9 and
    // 10 are the top half and 11 and 12 the bottom. (ox, oy) moves each pixel into the shared
    // space.
    Canvas c = back(40 + k);
    int ox = (k % 2) * 16, oy = (k / 2) * 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Computes the elliptical distance from (15.5, 15.5), with radii 12.5 across and 11
            // down, plus a wobble of at most 0.14. Below 1 the pixel is cut, below 1.1 it is
            // outline, below 1.25 it is a lit rim, and beyond that the rock stays. Pixel (0, 0) of
            // k = 0 gives about 1.24² + 1.41² ≈ 3.5, so it stays rock.
            float dx = (x + ox - 15.5f) / 12.5f, dy = (y + oy - 15.5f) / 11.0f;
            float wobble = 0.08f * std::sin((x + ox) * 0.9f) + 0.06f * std::cos((y + oy) * 1.3f);
            float d = dx * dx + dy * dy + wobble;
            if (d < 1.0f)
                c.set(x, y, MaskRgb);
            else if (d < 1.25f)
                c.set(x, y, d < 1.1f ? Outline : hex(0x2a5a64));
        }
    return c;
}

void drawOpenings(Canvas& w) {
    for (int k = 0; k < 4; ++k)
        putTile(w, 9 + k, hole(k));
    Canvas small = back(45);
    fillEllipse(small, 8, 8, 5.5f, 4.5f, Outline);
    fillEllipse(small, 8, 8, 4.5f, 3.5f, MaskRgb);
    putTile(w, 13, small);
    Canvas glow = back(46);
    fillEllipse(glow, 8, 9, 6, 5, hex(0x1a5a60));
    putTile(w, 14, crystals(glow, Crystal, CrystalLight, 14));
    for (int half = 0; half < 2; ++half) {
        // half 0 is the doorway's top (tile 15): an ellipse 6.5 across, 12 tall and centred on the
        // bottom edge, so it closes into an arch. half 1 (tile 31) has dy = 0, so the sides are
        // straight: x = 2 to 13 are dark, x = 1 and 14 are outline (d = 1), and x = 0 and 15 stay
        // rock (d ≈ 1.33). At row 15 the arch is almost as wide, so the two halves meet.
        Canvas mouth = back(47 + half);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                float dx = (x - 7.5f) / 6.5f, dy = half ? 0 : (y - 15.5f) / 12.0f;
                float d = dx * dx + dy * dy;
                if (d < 1.0f)
                    mouth.set(x, y, hex(0x040c10));
                else if (d < 1.3f)
                    mouth.set(x, y, Outline);
            }
        putTile(w, half ? 31 : 15, mouth);
    }
}

Canvas stalactite(bool hanging) {
    Canvas c = newCell();
    if (hanging) {
        fillPolygon(c, {3, 0, 13, 0, 9, 9, 8, 15, 7, 9}, hex(0x2c6a70));
        fillPolygon(c, {4, 0, 8, 0, 8, 13, 7, 8}, hex(0x4a8a8a));
    } else {
        fillPolygon(c, {2, 16, 14, 16, 9, 6, 8, 1, 6, 7}, hex(0x2c6a70));
        fillPolygon(c, {3, 16, 7, 16, 8, 3, 6, 8}, hex(0x4a8a8a));
    }
    outlineCell(c, Outline);
    return c;
}

Canvas mushrooms(bool glowing) {
    Canvas c = newCell();
    Rgb cap = glowing ? hex(0x6ae0c0) : hex(0xc0604a), capLight = glowing ? hex(0xd0fff0) : hex(0xf0a080);
    for (auto [x, h, r] : {std::tuple{4, 6, 3}, std::tuple{10, 9, 4}, std::tuple{13, 4, 2}}) {
        fillRect(c, x, 16 - h, x + 2, 16, Bone);
        fillEllipse(c, x + 1, 16 - h, r, r * 0.7f, cap);
        c.set(x, 16 - h - 1, capLight);
    }
    outlineCell(c, Outline);
    return c;
}

Canvas bones() {
    Canvas c = newCell();
    fillEllipse(c, 5, 12, 3.5f, 3, Bone);
    c.set(4, 12, Outline);
    c.set(6, 12, Outline);
    fillRect(c, 8, 14, 15, 15, Bone);
    fillRect(c, 9, 11, 10, 16, Bone);
    fillRect(c, 12, 12, 13, 16, Bone);
    outlineCell(c, Outline);
    return c;
}

Canvas rockPile() {
    Canvas c = newCell();
    fillEllipse(c, 5, 13, 5, 3.5f, hex(0x2c6a70));
    fillEllipse(c, 11, 12, 4.5f, 4, hex(0x245a62));
    fillEllipse(c, 8, 9, 3.5f, 3, hex(0x387a7e));
    c.set(7, 8, hex(0x6aa0a0));
    c.set(10, 10, hex(0x5a9090));
    outlineCell(c, Outline);
    return c;
}

Canvas moss() {
    Canvas c = newCell();
    for (int x = 1; x < 15; ++x) {
        int h = 3 + int(hash3(x, 7, 9) % 4);
        fillRect(c, x, 16 - h, x + 1, 16, x % 2 ? Moss : MossLight);
    }
    outlineCell(c, Outline);
    return c;
}

Canvas hangingRoots() {
    Canvas c = newCell();
    for (int i = 0; i < 4; ++i) {
        int len = 7 + int(hash3(i, 2, 19) % 8);
        for (int y = 0; y < len; ++y)
            c.set(2 + 4 * i + int(std::lround(std::sin(y * 0.6f + i))), y, i % 2 ? Root : RootLight);
    }
    outlineCell(c, Outline);
    return c;
}

Canvas shell() {
    Canvas c = newCell();
    fillEllipse(c, 8, 12, 5, 3.5f, hex(0xf0c8b0));
    for (int x = 4; x < 13; x += 2)
        line(c, 8, 15, x, 9, hex(0xc89880));
    fillRect(c, 6, 15, 10, 16, hex(0xc89880));
    outlineCell(c, Outline);
    return c;
}

Canvas starfish() {
    Canvas c = newCell();
    const float pi = 3.14159f;
    for (int k = 0; k < 5; ++k) {
        float a = -pi / 2 + k * 2 * pi / 5;
        line(c, 8, 10, 8 + int(std::lround(5 * std::cos(a))), 10 + int(std::lround(5 * std::sin(a))), hex(0xe07050));
    }
    fillCircle(c, 8, 10, 2, hex(0xf09060));
    outlineCell(c, Outline);
    return c;
}

Canvas seaweed() {
    Canvas c = newCell();
    for (int i = 0; i < 3; ++i)
        for (int y = 4 + 2 * i; y < 16; ++y)
            c.set(3 + 4 * i + int(std::lround(1.2f * std::sin(y * 0.7f + i))), y, i == 1 ? MossLight : Moss);
    outlineCell(c, Outline);
    return c;
}

Canvas support(int part) {
    Canvas c = newCell();
    if (part == 0) {
        fillRect(c, 0, 2, 16, 7, Wood);
        fillRect(c, 0, 2, 16, 3, WoodLight);
    } else {
        fillRect(c, 5, 0, 11, 16, Wood);
        fillRect(c, 5, 0, 7, 16, WoodLight);
    }
    outlineCell(c, Outline);
    return c;
}

Canvas ropeLadder() {
    Canvas c = newCell();
    fillRect(c, 3, 0, 4, 16, RootLight);
    fillRect(c, 12, 0, 13, 16, RootLight);
    for (int y = 3; y < 16; y += 5)
        fillRect(c, 4, y, 12, y + 1, WoodLight);
    return c;
}

void drawProps(Canvas& w) {
    putTile(w, 16, stalactite(true));
    putTile(w, 17, stalactite(false));
    putTile(w, 18, crystals(newCell(), Crystal, CrystalLight, 18));
    putTile(w, 19, crystals(newCell(), Pink, PinkLight, 19));
    putTile(w, 20, mushrooms(false));
    putTile(w, 21, mushrooms(true));
    putTile(w, 22, bones());
    putTile(w, 23, rockPile());
    putTile(w, 24, moss());
    putTile(w, 25, hangingRoots());
    putTile(w, 26, shell());
    putTile(w, 27, starfish());
    putTile(w, 28, seaweed());
    putTile(w, 29, support(0));
    putTile(w, 30, ropeLadder());
}

// Frames 0 to 2 draw a two-pixel drop at rows 4, 7 and 11 under a lump of rock. Frame 3 draws a
// splash of three pixels on the bottom row instead.
Canvas drip(int frame) {
    Canvas c = newCell();
    fillPolygon(c, {4, 0, 12, 0, 9, 4, 7, 4}, hex(0x2c6a70));
    const int ys[4] = {4, 7, 11, 14};
    if (frame < 3)
        fillRect(c, 7, ys[frame], 9, ys[frame] + 2, CrystalLight);
    else
        for (int x : {5, 8, 11})
            c.set(x, 15, CrystalLight);
    outlineCell(c, Outline);
    return c;
}

Canvas pulse(int frame) {
    // Brightness rises and falls over the four frames. The halo is drawn only above 0.3, so frame
    // 0 has none. The halo covers alternate pixels within 7 of (7.5, 11) and fades with distance:
    // frame 2 at distance 3.5 mixes 0.9 × 0.5 = 0.45 towards Crystal. Seed 84 is used in every
    // frame, so the spikes keep their shape and only their colours change.
    const float glow[4] = {0.0f, 0.45f, 0.9f, 0.45f};
    Canvas c = newCell();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float d = std::hypot(x - 7.5f, y - 11.0f);
            if (d < 7 && (x + y) % 2 == 0 && glow[frame] > 0.3f)
                c.set(x, y, mix(hex(0x14403e), Crystal, glow[frame] * (1 - d / 7)));
        }
    return crystals(c, mix(CrystalDark, Crystal, glow[frame]), mix(Crystal, CrystalLight, glow[frame]), 84);
}

Canvas glowWorms(int frame) {
    Canvas c = newCell();
    for (int i = 0; i < 5; ++i) {
        int x = 2 + 3 * i, len = 3 + int(hash3(i, 0, 61) % 9);
        for (int y = 0; y < len; ++y)
            c.set(x, y, hex(0x8ab0b0));
        // A tip is dim when (i + frame) % 4 is 0. In frame 1 only worm 3 is dim; in frame 0 worms
        // 0 and 4 are dim.
        bool on = (i + frame) % 4 != 0;
        c.set(x, len, on ? hex(0xd8ffe8) : hex(0x4a8a80));
    }
    return c;
}

Canvas spring(int frame) {
    Canvas c = newCell();
    fillEllipse(c, 8, 14, 6, 2, hex(0x2c6a70));
    for (int i = 0; i < 3; ++i) {
        // Each bubble rises 3 pixels a frame and wraps after 12, so the four frames loop. Bubble 2
        // goes from row 5 to 2, then to 11, then to 8.
        int y = 13 - ((frame * 3 + i * 4) % 12);
        c.set(5 + 3 * i, y, CrystalLight);
        c.set(6 + 3 * i, y - 1, Crystal);
    }
    outlineCell(c, Outline);
    return c;
}

Canvas frontRock(int kind) {
    Canvas c = newCell();
    const Rgb dark = hex(0x061014), edge = hex(0x123038);
    // kind 0 hangs from the top edge and kind 1 rises from the bottom. Any other kind fills the
    // cell and cuts one pixel per column, at row 0 or 1 by hash, to make a ragged top. None of
    // these tiles gets an outline.
    if (kind == 0) {
        fillPolygon(c, {0, 0, 16, 0, 16, 6, 11, 9, 8, 15, 5, 8, 0, 5}, dark);
        line(c, 5, 8, 8, 14, edge);
    } else if (kind == 1) {
        fillPolygon(c, {0, 16, 0, 7, 4, 4, 9, 6, 13, 3, 16, 5, 16, 16}, dark);
        line(c, 0, 7, 4, 4, edge);
        line(c, 4, 4, 9, 6, edge);
    } else {
        fillCell(c, [dark](int, int) { return dark; });
        for (int x = 0; x < 16; ++x)
            c.set(x, int(hash3(x, 1, 71) % 2), MaskRgb);
    }
    return c;
}

Canvas fern() {
    Canvas c = newCell();
    for (int i = -2; i <= 2; ++i)
        for (int t = 0; t < 10; ++t) {
            // Draws five fronds, i = -2 to 2, each growing ten steps up from row 15. A frond leans
            // out by i·t/3 and curls back down by |i|·t/6, both with integer division; frond 2 at
            // step 9 lands on (14, 9).
            int x = 8 + i * t / 3, y = 15 - t + std::abs(i) * t / 6;
            c.set(x, y, t % 2 ? Moss : MossLight);
        }
    outlineCell(c, Outline);
    return c;
}

void drawAnimatedAndFront(Canvas& w) {
    // Frame f sits 16 tiles further on. Tiles 84 to 87 hold frame 0 in row 5, and frames 1 to 3
    // fall straight below in rows 6 to 8.
    for (int f = 0; f < 4; ++f) {
        putTile(w, 84 + 16 * f, drip(f));
        putTile(w, 85 + 16 * f, pulse(f));
        putTile(w, 86 + 16 * f, glowWorms(f));
        putTile(w, 87 + 16 * f, spring(f));
    }
    putTile(w, 76, frontRock(0));
    putTile(w, 77, frontRock(1));
    putTile(w, 78, frontRock(2));
    putTile(w, 79, fern());
    putTile(w, 88, hangingRoots());
    putTile(w, 89, stalactite(true));
    putTile(w, 90, fern());
    putTile(w, 91, moss());
    putTile(w, 92, seaweed());
    putTile(w, 93, frontRock(0));
    putTile(w, 94, frontRock(1));
    putTile(w, 95, frontRock(2));
}

void drawExtras(Canvas& w) {
    putTile(w, 104, support(1));
    putTile(w, 105, support(0));
    putTile(w, 106, mushrooms(true));
    putTile(w, 107, crystals(newCell(), Crystal, CrystalLight, 107));
    putTile(w, 108, stalactite(false));
    putTile(w, 109, bones());
    putTile(w, 110, shell());
    putTile(w, 111, rockPile());
    // Blocks 56 to 63 vary the rock by t % 3. A remainder of 0 (57, 60, 63) adds moss in hashed 3
    // x 3 patches. A remainder of 1 (58, 61) adds crystal specks where (x + 2y + t) % 11 is 0. A
    // remainder of 2 (56, 59, 62) leaves plain rock.
    for (int t = 56; t < 64; ++t) {
        Canvas b = newCell();
        fillCell(b, [t](int x, int y) {
            Rgb c = rock(x, y);
            if (t % 3 == 0 && hash3(x / 3, y / 3, t) % 4 == 0)
                c = mix(c, hex(0x3a7a5a), 0.5f);
            if (t % 3 == 1 && (x + 2 * y + t) % 11 == 0)
                c = Crystal;
            return c;
        });
        putTile(w, t, b);
    }
}

// The five helpers write disjoint sets of tile numbers, so the order of these calls does not
// change the picture.
void decorate(Canvas& w, const TilesetDesign&) {
    drawWalls(w);
    drawOpenings(w);
    drawProps(w);
    drawAnimatedAndFront(w);
    drawExtras(w);
}

}  // namespace

TilesetDesign caveTileset() {
    TilesetDesign d;
    d.name = "Cave";
    d.outline = Outline;
    d.blockTexel = rock;
    d.lipLight = hex(0x7ac090);
    d.lipDark = hex(0x3a7a5a);
    d.edgeLight = hex(0x6aa8a4);
    d.edgeShade = hex(0x0e2a30);
    d.waterFoam = hex(0xd8fff4);
    d.waterLight = hex(0x7ad8d0);
    d.waterBody = hex(0x2a8a94);
    d.waterDeep = hex(0x144a5e);
    d.decorate = decorate;
    return d;
}
