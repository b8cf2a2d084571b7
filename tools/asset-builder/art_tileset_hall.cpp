// data/Stage/PrtHall.png: the Hall of Reverie in violets — polished stone
// squares with a pale gold rim, panelled walls, arches and mirrors that
// open onto the dream sky, candelabra, banners, and lights that shimmer.
#include <cmath>

#include "art_tiles.h"

namespace {

// Builds the hall tileset's design. hallTileset fills the shared TilesetDesign with tileStone as
// the block texel, the gold rim, violet edge and water colours, and decorate. decorate runs five
// helpers that place cells at fixed tile numbers of the shared layout: panelled walls, arches,
// windows and doors, furniture, front scenery, four-frame animations stacked one row apart from
// row 5, and blocks 56 to 63. Openings cut pixels to MaskRgb, and wall tiles start from panelCell
// or a plain wall.
const Rgb Outline = hex(0x120a1e);
const Rgb Gold = hex(0xd8b060), GoldLight = hex(0xfff0b0), GoldDark = hex(0x8a6a30);
const Rgb Violet = hex(0x5a3a8a), VioletLight = hex(0x8a6ac0), VioletDark = hex(0x2e1e4a);
const Rgb Rose = hex(0xc05a8a), Flame = hex(0xffd08a), FlameHot = hex(0xfffbe0);
const Rgb Marble = hex(0xd8d0e8), MarbleShade = hex(0xa098b8);

// Block texel of 8 x 8 squares in a two-tone checker chosen by (x / 8 + y / 8) % 2. Each square
// has grout on its last row and column, a lit first row and column, and a short glint on the
// diagonal at 2 to 4. Since 8 divides 16, the pattern tiles at 16. Pixel (9, 3) is lx 1, ly 3 of a
// dark square.
Rgb tileStone(int x, int y) {
    int lx = x % 8, ly = y % 8;
    bool dark = ((x / 8) + (y / 8)) % 2;
    Rgb c = dark ? hex(0x4a3470) : hex(0x5a4080);
    if (lx == 7 || ly == 7)
        return hex(0x24163a);
    if (lx == 0 || ly == 0)
        c = mix(c, hex(0x9a80c8), 0.45f);
    if (lx == ly && lx > 1 && lx < 5)
        c = mix(c, hex(0xb8a0e0), 0.3f);  // a polished glint
    return c;
}

// Draws a noise-tinted wall with an inset square: a dark groove on rows and columns 2 and 13,
// running from 2 to 13, with a lit line on row and column 3 inside it.
Rgb wallPanel(int x, int y, int seed) {
    Rgb c = mix(hex(0x2a1c44), hex(0x33224e), tileNoise(x, y, 8, seed) * 0.7f);
    int lx = x % 16, ly = y % 16;
    if ((lx == 2 || lx == 13) && ly >= 2 && ly <= 13)
        c = hex(0x1a1030);
    if ((ly == 2 || ly == 13) && lx >= 2 && lx <= 13)
        c = hex(0x1a1030);
    if ((lx == 3 && ly >= 3 && ly <= 12) || (ly == 3 && lx >= 3 && lx <= 12))
        c = hex(0x4a3470);
    return c;
}

Canvas panelCell(int seed) {
    Canvas c = newCell();
    fillCell(c, [seed](int x, int y) { return wallPanel(x, y, seed); });
    return c;
}

void drawWalls(Canvas& w) {
    putTile(w, 1, panelCell(121));
    Canvas plain = newCell();
    fillCell(plain, [](int x, int y) { return mix(hex(0x2a1c44), hex(0x33224e), tileNoise(x, y, 8, 122) * 0.7f); });
    putTile(w, 2, plain);
    Canvas star = panelCell(123);
    fillRect(star, 7, 5, 9, 11, Gold);
    fillRect(star, 5, 7, 11, 9, Gold);
    star.set(8, 8, GoldLight);
    putTile(w, 3, star);
    // Tiles 4 to 8 each start from the plain wall: a darkened copy, a cornice at the top, a
    // skirting at the bottom, a marble pilaster and a gold frieze.
    Canvas dark = plain;
    for (auto& p : dark.px)
        p = shade(p, 0.7f);
    putTile(w, 4, dark);
    Canvas cornice = plain;
    fillRect(cornice, 0, 0, 16, 5, VioletDark);
    fillRect(cornice, 0, 5, 16, 6, Gold);
    fillRect(cornice, 0, 6, 16, 7, Outline);
    for (int x = 1; x < 16; x += 4)
        fillRect(cornice, x, 1, x + 2, 4, Violet);
    putTile(w, 5, cornice);
    Canvas base = plain;
    fillRect(base, 0, 10, 16, 11, Outline);
    fillRect(base, 0, 11, 16, 12, Gold);
    fillRect(base, 0, 12, 16, 16, VioletDark);
    putTile(w, 6, base);
    Canvas pilaster = plain;
    fillRect(pilaster, 4, 0, 12, 16, Outline);
    fillRect(pilaster, 5, 0, 11, 16, Marble);
    fillRect(pilaster, 9, 0, 11, 16, MarbleShade);
    for (int y = 0; y < 16; y += 4)
        pilaster.set(7, y + 1, MarbleShade);
    putTile(w, 7, pilaster);
    Canvas frieze = plain;
    fillRect(frieze, 0, 5, 16, 11, Outline);
    fillRect(frieze, 0, 6, 16, 10, GoldDark);
    for (int x = 0; x < 16; x += 4)
        fillRect(frieze, x, 7, x + 2, 9, Gold);
    putTile(w, 8, frieze);
}

// A two-by-two arch opening onto the sky of the dream.
Canvas arch(int k) {
    Canvas c = panelCell(130 + k);
    int ox = (k % 2) * 16, oy = (k / 2) * 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Works on pixel centres in the shared 32 x 32 space. The opening is a half-circle of
            // radius 11 about (16, 16) over a shaft 22 wide reaching row 29. The rim has the same
            // shape at radius 13 and reaches row 30; it is marble left of centre and shaded right
            // of it. In k = 2, pixel (4, 0) lies at (4.5, 16.5), 11.5 from the centre line:
            // outside the shaft but inside the rim, so it is marble.
            float gx = x + ox + 0.5f, gy = y + oy + 0.5f;
            float dx = (gx - 16) / 11, dy = (gy - 16) / 11;
            bool open = (gy >= 16 && std::fabs(gx - 16) < 11 && gy < 30) || (gy < 16 && dx * dx + dy * dy < 1);
            float dx2 = (gx - 16) / 13, dy2 = (gy - 16) / 13;
            bool rim = (gy >= 16 && std::fabs(gx - 16) < 13 && gy < 31) || (gy < 16 && dx2 * dx2 + dy2 * dy2 < 1);
            if (open)
                c.set(x, y, MaskRgb);
            else if (rim)
                c.set(x, y, gx < 16 ? Marble : MarbleShade);
        }
    return c;
}

void drawOpenings(Canvas& w) {
    for (int k = 0; k < 4; ++k)
        putTile(w, 9 + k, arch(k));
    Canvas rose = panelCell(135);
    fillCircle(rose, 8, 8, 6.5f, Outline);
    fillCircle(rose, 8, 8, 5.5f, Gold);
    fillCircle(rose, 8, 8, 4.5f, MaskRgb);
    // The gold spokes at 4, 6, 8 and 10 on both axes are drawn after the cut so they stay.
    for (int k = 0; k < 4; ++k) {
        rose.set(8, 4 + k * 2, Gold);
        rose.set(4 + k * 2, 8, Gold);
    }
    putTile(w, 13, rose);
    Canvas mirror = panelCell(136);
    fillEllipse(mirror, 8, 8, 5.5f, 7, GoldDark);
    fillEllipse(mirror, 8, 8, 4.5f, 6, MaskRgb);
    line(mirror, 6, 5, 7, 4, hex(0xf0e8ff));
    putTile(w, 14, mirror);
    for (int half = 0; half < 2; ++half) {
        Canvas door = panelCell(137);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // half 0 (tile 15) is an arch from an ellipse centred at row 14, 12 tall, with
                // bands at 0.8 (dark), 1.0 (gold) and 1.2 (outline). half 1 (tile 31) sets dy to
                // 0, so its bands become straight columns on each side.
                float dx = (x - 7.5f) / 6.5f, dy = half ? 0 : (y - 14.0f) / 12.0f;
                float d = dx * dx + dy * dy;
                if (d < 0.8f)
                    door.set(x, y, hex(0x0c0616));
                else if (d < 1.0f)
                    door.set(x, y, Gold);
                else if (d < 1.2f)
                    door.set(x, y, Outline);
            }
        putTile(w, half ? 31 : 15, door);
    }
}

Canvas candelabrum(int frame, bool lit) {
    Canvas c = newCell();
    fillRect(c, 7, 6, 9, 15, Gold);
    fillRect(c, 5, 14, 11, 16, Gold);
    fillRect(c, 3, 8, 13, 9, Gold);
    for (int x : {3, 8, 12}) {
        fillRect(c, x, 5, x + 1, 8, Marble);
        if (lit) {
            // A flame is 3 tall when (x + frame) % 3 is 0 and 2 tall otherwise, so the flames take
            // turns. In frame 0, x = 3 and 12 get 3 and x = 8 gets 2.
            int h = 2 + ((x + frame) % 3 == 0);
            fillRect(c, x, 5 - h, x + 1, 5, Flame);
            c.set(x, 5 - h, FlameHot);
        }
    }
    fillRect(c, 7, 6, 8, 15, GoldLight);
    outlineCell(c, Outline);
    return c;
}

Canvas banner(Rgb cloth) {
    Canvas c = newCell();
    fillRect(c, 1, 0, 15, 1, Gold);
    fillRect(c, 3, 1, 13, 13, cloth);
    fillPolygon(c, {3, 13, 13, 13, 13, 16, 8, 13, 3, 16}, cloth);
    fillRect(c, 3, 1, 5, 14, shade(cloth, 1.25f));
    fillRect(c, 7, 4, 9, 9, Gold);
    fillRect(c, 6, 6, 10, 7, Gold);
    outlineCell(c, Outline);
    return c;
}

Canvas statue() {
    Canvas c = newCell();
    fillRect(c, 4, 12, 12, 16, MarbleShade);
    fillRect(c, 4, 12, 12, 13, Marble);
    fillEllipse(c, 8, 4, 2.5f, 2.5f, Marble);
    fillPolygon(c, {5, 12, 6, 7, 10, 7, 11, 12}, Marble);
    fillRect(c, 9, 7, 11, 12, MarbleShade);
    outlineCell(c, Outline);
    return c;
}

Canvas vase() {
    Canvas c = newCell();
    fillEllipse(c, 8, 10, 5, 5, Violet);
    fillRect(c, 6, 3, 10, 7, Violet);
    fillRect(c, 5, 2, 11, 3, VioletLight);
    fillEllipse(c, 6, 9, 2, 3, VioletLight);
    fillRect(c, 3, 10, 13, 11, Gold);
    outlineCell(c, Outline);
    return c;
}

Canvas books() {
    Canvas c = newCell();
    const Rgb covers[] = {Rose, hex(0x3a5a9a), Gold, hex(0x4a8a6a)};
    for (int i = 0; i < 4; ++i)
        fillRect(c, 2 + i, 13 - 3 * i, 14 - i, 16 - 3 * i, covers[i]);
    fillRect(c, 3, 4, 12, 5, hex(0xf0e8d0));
    outlineCell(c, Outline);
    return c;
}

Canvas benchSeat(bool left) {
    Canvas c = newCell();
    fillRect(c, 0, 8, 16, 10, Rose);
    fillRect(c, 0, 8, 16, 9, hex(0xe08ab0));
    fillRect(c, 0, 10, 16, 11, GoldDark);
    fillRect(c, left ? 2 : 12, 11, left ? 4 : 14, 16, Gold);
    outlineCell(c, Outline);
    return c;
}

Canvas clock() {
    Canvas c = newCell();
    fillCircle(c, 8, 8, 6, Gold);
    fillCircle(c, 8, 8, 5, hex(0xf0e8d0));
    line(c, 8, 8, 8, 4, Outline);
    line(c, 8, 8, 11, 9, Outline);
    outlineCell(c, Outline);
    return c;
}

Canvas orbStand() {
    Canvas c = newCell();
    fillRect(c, 6, 9, 10, 16, Marble);
    fillRect(c, 4, 14, 12, 16, MarbleShade);
    fillCircle(c, 8, 5, 4, hex(0x6a4aa0));
    c.set(6, 3, hex(0xd8c8ff));
    outlineCell(c, Outline);
    return c;
}

Canvas curtain(bool left) {
    Canvas c = newCell();
    for (int x = 0; x < 16; ++x) {
        // Each column hangs down to len. The left curtain shortens from 16 to 11 towards the
        // right, and the right curtain grows from 11 to 16, so a pair frames a gap. Pleats
        // alternate two light and two dark columns.
        int len = left ? 16 - x / 3 : 11 + x / 3;
        Rgb col = x % 4 < 2 ? Rose : shade(Rose, 0.7f);
        fillRect(c, x, 0, x + 1, len, col);
    }
    fillRect(c, 0, 0, 16, 2, Gold);
    return c;
}

Canvas column(int part) {
    Canvas c = newCell();
    fillRect(c, 3, 0, 13, 16, Marble);
    fillRect(c, 9, 0, 13, 16, MarbleShade);
    for (int x = 5; x < 12; x += 3)
        fillRect(c, x, 0, x + 1, 16, MarbleShade);
    // part 0 adds a capital and part 2 a base, while part 1 is bare shaft, so tiles 26 to 28 stack
    // into one column.
    if (part == 0) {
        fillRect(c, 1, 0, 15, 4, Marble);
        fillRect(c, 1, 3, 15, 4, GoldDark);
    }
    if (part == 2) {
        fillRect(c, 1, 12, 15, 16, Marble);
        fillRect(c, 1, 12, 15, 13, GoldDark);
    }
    outlineCell(c, Outline);
    return c;
}

void drawProps(Canvas& w) {
    putTile(w, 16, candelabrum(0, false));
    putTile(w, 17, banner(Rose));
    putTile(w, 18, banner(hex(0x3a4a9a)));
    putTile(w, 19, statue());
    putTile(w, 20, vase());
    putTile(w, 21, books());
    putTile(w, 22, benchSeat(true));
    putTile(w, 23, benchSeat(false));
    putTile(w, 24, clock());
    putTile(w, 25, orbStand());
    putTile(w, 26, column(0));
    putTile(w, 27, column(1));
    putTile(w, 28, column(2));
    putTile(w, 29, curtain(true));
    putTile(w, 30, curtain(false));
}

Canvas floatingOrb(int frame) {
    Canvas c = newCell();
    const float glow[4] = {0.4f, 0.7f, 1.0f, 0.7f};
    // The orb's centre sits at row 7 in frames 0 and 2, row 6 in frame 1 and row 8 in frame 3,
    // while the glow goes 0.4, 0.7, 1, 0.7. Within radius 3 the orb is solid and brightest at the
    // centre; out to 6, a checkerboard halo fades with distance.
    float y = 7 + (frame == 1 ? -1 : frame == 3 ? 1 : 0);
    for (int py = 0; py < 16; ++py)
        for (int px = 0; px < 16; ++px) {
            float d = std::hypot(px + 0.5f - 8, py + 0.5f - y);
            if (d < 3)
                c.set(px, py, mix(hex(0x8a6ad0), hex(0xf0e8ff), glow[frame] * (1 - d / 3)));
            else if (d < 6 && (px + py) % 2 == 0)
                c.set(px, py, mix(hex(0x4a3480), hex(0xb8a0f0), glow[frame] * (1 - d / 6)));
        }
    return c;
}

Canvas twinkle(int frame) {
    Canvas c = newCell();
    for (int i = 0; i < 4; ++i) {
        int x = 2 + int(hash3(i, 0, 141) % 12), y = 2 + int(hash3(i, 1, 141) % 12);
        // Four stars at hashed spots within 2 to 13 run a quarter cycle apart. Phase 0 hides a
        // star, phases 1 and 3 show a single pixel, and phase 2 adds a cross of four gold pixels.
        int phase = (frame + i) % 4;
        if (phase == 0)
            continue;
        c.set(x, y, GoldLight);
        if (phase == 2)
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
                c.set(x + dx, y + dy, Gold);
    }
    return c;
}

Canvas shimmer(int frame) {
    Canvas c = newCell();
    fillEllipse(c, 8, 8, 5.5f, 7, GoldDark);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Inside an ellipse 4.5 by 6, a diagonal band where (x + y + 4 frame) % 16 is below 3
            // is light. The band moves 4 a frame and four frames make 16, so the loop closes. In
            // frame 1, (6, 6) gives 0 and is lit; (5, 5) gives 14 and stays dark.
            float dx = (x + 0.5f - 8) / 4.5f, dy = (y + 0.5f - 8) / 6;
            if (dx * dx + dy * dy < 1)
                c.set(x, y, ((x + y + 4 * frame) % 16) < 3 ? hex(0xe8e0ff) : hex(0x6a5a9a));
        }
    outlineCell(c, Outline);
    return c;
}

void drawAnimatedAndFront(Canvas& w) {
    // Frame f goes 16 tiles further on, straight below the one before.
    for (int f = 0; f < 4; ++f) {
        putTile(w, 84 + 16 * f, candelabrum(f, true));
        putTile(w, 85 + 16 * f, floatingOrb(f));
        putTile(w, 86 + 16 * f, twinkle(f));
        putTile(w, 87 + 16 * f, shimmer(f));
    }
    putTile(w, 76, curtain(true));
    putTile(w, 77, curtain(false));
    putTile(w, 78, column(1));
    putTile(w, 79, banner(hex(0x3a4a9a)));
    putTile(w, 88, column(0));
    putTile(w, 89, column(1));
    putTile(w, 90, column(2));
    putTile(w, 91, curtain(true));
    putTile(w, 92, curtain(false));
    Canvas chandelier = newCell();
    fillRect(chandelier, 7, 0, 9, 6, Gold);
    fillRect(chandelier, 2, 6, 14, 8, Gold);
    for (int x : {2, 7, 12})
        fillRect(chandelier, x, 3, x + 2, 6, Flame);
    outlineCell(chandelier, Outline);
    putTile(w, 93, chandelier);
    Canvas railing = newCell();
    fillRect(railing, 0, 4, 16, 6, Gold);
    for (int x = 1; x < 16; x += 4)
        fillEllipse(railing, x + 1, 11, 1.5f, 5, Marble);
    outlineCell(railing, Outline);
    putTile(w, 94, railing);
    // Tile 95 is a still of twinkle frame 1.
    putTile(w, 95, twinkle(1));
}

void drawExtras(Canvas& w) {
    putTile(w, 104, statue());
    putTile(w, 105, vase());
    putTile(w, 106, books());
    putTile(w, 107, clock());
    putTile(w, 108, orbStand());
    putTile(w, 109, banner(Rose));
    putTile(w, 110, candelabrum(1, false));
    putTile(w, 111, column(1));
    for (int t = 56; t < 64; ++t) {
        Canvas b = newCell();
        // Blocks 56 to 59 are marble noise with a light top and left edge and a dark bottom and
        // right edge. Blocks 60 to 63 are stone squares with gold flecks where (x + y + t) % 9 is
        // 0, skipping each square's first row and column.
        if (t < 60)
            fillCell(b, [t](int x, int y) {
                Rgb c = mix(Marble, MarbleShade, tileNoise(x, y, 4, t));
                return (x == 0 || y == 0) ? hex(0xf0ecff) : (x == 15 || y == 15) ? hex(0x6a6080) : c;
            });
        else
            fillCell(b, [t](int x, int y) {
                Rgb c = tileStone(x, y);
                return (x + y + t) % 9 == 0 && x % 8 && y % 8 ? mix(c, Gold, 0.5f) : c;
            });
        putTile(w, t, b);
    }
}

void decorate(Canvas& w, const TilesetDesign&) {
    drawWalls(w);
    drawOpenings(w);
    drawProps(w);
    drawAnimatedAndFront(w);
    drawExtras(w);
}

}  // namespace

// The name gives PrtHall.png and Hall.pxa.txt.
TilesetDesign hallTileset() {
    TilesetDesign d;
    d.name = "Hall";
    d.outline = Outline;
    d.blockTexel = tileStone;
    d.lipLight = hex(0xf0d890);
    d.lipDark = hex(0xa88a4a);
    d.edgeLight = hex(0xa890d8);
    d.edgeShade = hex(0x1a1030);
    d.waterFoam = hex(0xf8eaff);
    d.waterLight = hex(0xc0a0f0);
    d.waterBody = hex(0x6a4ab0);
    d.waterDeep = hex(0x34206a);
    d.decorate = decorate;
    return d;
}
