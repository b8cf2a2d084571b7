// data/Stage/PrtTown.png: the harbour town in dusk blues and ambers — slate
// bricks with lit plank rims, plank and stone walls, the courier's
// furniture, house fronts and lamps for the square and the harbour.
#include <cmath>

#include "art_tiles.h"

namespace {

// The darkest tone in the set: every prop passes it to outlineCell, the door and window frames use
// it for their borders, and townTileset hands it on as the design's outline colour.
const Rgb Outline = hex(0x141020);
const Rgb WoodDark = hex(0x4a2e22), Wood = hex(0x7a5034), WoodLight = hex(0xa8744a),
          WoodPale = hex(0xd49a62);
const Rgb Brass = hex(0xd09a40), BrassLight = hex(0xf6d27a);
const Rgb Glow = hex(0xffd27a), GlowHot = hex(0xfff2c8), Ember = hex(0xe0703a);
const Rgb Cloth = hex(0x3a5a8a), ClothLight = hex(0x5a82b8), Cream = hex(0xf0e0c0);
const Rgb Leaf = hex(0x3a6a4a), LeafLight = hex(0x5a9a5a), Stone = hex(0x3a4262),
          StoneLight = hex(0x59648c);

// Running-bond brick, 8 pixels wide and 4 high, with odd rows shifted 4 pixels so that the joints
// stagger. Mortar is the last row and column of each brick. bx is 0 or 1 for the two bricks in a
// 16-pixel span, so the hashed tone repeats every 16 pixels. Example: x=5, y=6 gives row 1 and
// shift 4, so x+shift is 9, bx is 1, lx is 1 and ly is 2: a body pixel tinted by hash3(1, 1, 5) %
// 3.
Rgb brick(int x, int y) {
    int row = y / 4, shift = (row % 2) * 4, bx = ((x + shift) % 16) / 8;
    int lx = (x + shift) % 8, ly = y % 4;
    if (ly == 3 || lx == 7)
        return hex(0x232842);
    const Rgb tones[3] = {hex(0x4a5578), hex(0x535f85), hex(0x445070)};
    Rgb c = tones[hash3(bx, row, 5) % 3];
    // The top row of each brick catches light, except for the two pixels that run into the
    // vertical joint.
    if (ly == 0 && lx < 6)
        c = mix(c, hex(0x7a88b0), 0.45f);
    // About one pixel in eleven, chosen by a hash of its own position, is darkened to speckle the
    // faces.
    if (hash3(x, y, 9) % 11 == 0)
        c = shade(c, 0.85f);
    return c;
}

// Horizontal planks, 4 pixels high, joints at staggered places.
Rgb plank(int x, int y, int seed) {
    // The joint column is hashed from the row and the seed, so each 4-pixel row has a single seam
    // somewhere in 0..15, and two walls with different seeds break differently.
    int row = y / 4, ly = y % 4;
    int joint = int(hash3(row, seed, 3) % 16);
    if (ly == 3)
        return hex(0x3a2418);
    if (x == joint)
        return hex(0x3a2418);
    // Each row is one of two browns by hash parity, so neighbouring planks differ without a
    // repeating stripe.
    Rgb c = hash3(row, seed, 4) % 2 ? hex(0x6a4630) : hex(0x734c34);
    if (ly == 0)
        c = mix(c, WoodLight, 0.35f);
    // This sparse diagonal of darker pixels, shifted by 5 per row, suggests grain.
    if ((x * 7 + row * 5) % 13 == 0)
        c = shade(c, 0.88f);
    return c;
}

Rgb masonry(int x, int y, int seed) {
    // Blocks are 16 by 8 with odd rows offset by half a block (8 pixels); the last row and column
    // of each block are the dark joint.
    int row = y / 8, shift = (row % 2) * 8, lx = (x + shift) % 16, ly = y % 8;
    if (ly == 7 || lx == 15)
        return hex(0x1a1e34);
    float n = tileNoise(x, y, 4, seed);
    Rgb c = mix(hex(0x2e3552), hex(0x3a4264), n);
    // Lightening the top and left edge of each block gives a bevel lit from the upper left.
    if (ly == 0 || lx == 0)
        c = mix(c, hex(0x58628a), 0.4f);
    return c;
}

// The seed goes straight to plank, so each caller picks its own joint layout; the lambda captures
// it by value.
Canvas wall(int seed) {
    Canvas c = newCell();
    fillCell(c, [seed](int x, int y) { return plank(x, y, seed); });
    return c;
}

Canvas stoneWall(int seed) {
    Canvas c = newCell();
    fillCell(c, [seed](int x, int y) { return masonry(x, y, seed); });
    return c;
}

// Fills tiles 1 to 8: two plank walls, two stone walls, then a top rail, skirting, post and beam,
// each built by painting over a plank wall.
void drawWalls(Canvas& w) {
    putTile(w, 1, wall(1));
    // A dark knot with one darker pixel, to vary a long plank wall.
    Canvas knot = wall(2);
    fillRect(knot, 9, 5, 12, 7, hex(0x4a2e22));
    knot.set(10, 5, hex(0x2e1c14));
    putTile(w, 2, knot);
    putTile(w, 3, stoneWall(3));
    Canvas moss = stoneWall(4);
    // Moss creeps up from the bottom in roughly two columns of three, starting at row 13, 14 or 15
    // as hashed per column; a thin line then draws a crack.
    for (int x = 0; x < 16; ++x)
        if (hash3(x, 0, 8) % 3)
            fillRect(moss, x, 13 + int(hash3(x, 1, 8) % 3), x + 1, 16, hex(0x2e4a3a));
    line(moss, 3, 2, 6, 6, hex(0x14182a));
    putTile(w, 4, moss);
    Canvas top = wall(5);
    // Dark band with a one-pixel highlight in row 1 and an outline in row 5 below it, so the rail
    // reads as sitting on the planks.
    fillRect(top, 0, 0, 16, 5, WoodDark);
    fillRect(top, 0, 1, 16, 2, Wood);
    fillRect(top, 0, 5, 16, 6, Outline);
    putTile(w, 5, top);
    Canvas skirt = wall(6);
    fillRect(skirt, 0, 10, 16, 11, Outline);
    fillRect(skirt, 0, 11, 16, 16, WoodDark);
    fillRect(skirt, 0, 11, 16, 12, Wood);
    putTile(w, 6, skirt);
    Canvas post = wall(7);
    fillRect(post, 5, 0, 11, 16, Outline);
    fillRect(post, 6, 0, 10, 16, WoodDark);
    fillRect(post, 6, 0, 7, 16, Wood);
    putTile(w, 7, post);
    Canvas beam = wall(8);
    fillRect(beam, 0, 5, 16, 11, Outline);
    fillRect(beam, 0, 6, 16, 10, WoodDark);
    fillRect(beam, 0, 6, 16, 7, Wood);
    putTile(w, 8, beam);
}

// A two-by-two window: a plank wall with a framed opening whose panes show
// the sky behind. Corner k: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
Canvas windowCorner(int k) {
    // Each corner starts from its own plank seed (9 to 12), so the wood around the four parts does
    // not repeat.
    Canvas c = wall(9 + k);
    // ox and oy move the cell into the 32 by 32 window. Example: corner 3 has ox = oy = 16, so its
    // local pixel (0, 0) is gx = gy = 16, the window's centre.
    int ox = (k % 2) * 16, oy = (k / 2) * 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int gx = x + ox, gy = y + oy;  // position in the whole window
            bool frame = gx >= 3 && gx <= 28 && gy >= 3 && gy <= 28;
            // Columns and rows 15 and 16 are left out of the pane: that cross of wood lies on the
            // seam between cells, one pixel on each side.
            bool pane = gx >= 5 && gx <= 26 && gy >= 5 && gy <= 26 && gx != 15 && gx != 16 &&
                        gy != 15 && gy != 16;
            if (gx == 2 || gx == 29 || gy == 2 || gy == 29)
                frame = frame || (gx >= 2 && gx <= 29 && gy >= 2 && gy <= 29);
            if (!frame)
                continue;
            // Top and left edges light, bottom and right dark, middle plain: the frame is bevelled
            // the same way as the stone blocks.
            Rgb col = (gx <= 3 || gy <= 3) ? WoodLight : (gx >= 28 || gy >= 28) ? WoodDark : Wood;
            if (gx == 2 || gx == 29 || gy == 2 || gy == 29)
                col = Outline;
            if (pane)
                col = MaskRgb;
            else if (gx >= 5 && gx <= 26 && gy >= 5 && gy <= 26)
                col = (gx == 15 || gy == 15) ? WoodLight : WoodDark;
            c.set(x, y, col);
        }
    // A glint on the glass, and the sill.
    if (k == 0)
        line(c, 7, 10, 10, 7, hex(0xcfe2ff));
    if (k >= 2)
        fillRect(c, k == 2 ? 1 : 0, 13, k == 2 ? 16 : 15, 15, WoodPale);
    return c;
}

// Fills the window corners (9 to 12), a porthole (13), a stone arch (14) and the two halves of a
// door (15 and 31).
void drawOpenings(Canvas& w) {
    for (int k = 0; k < 4; ++k)
        putTile(w, 9 + k, windowCorner(k));
    Canvas port = wall(13);
    fillCircle(port, 8, 8, 6.5f, Outline);
    fillCircle(port, 8, 8, 5.5f, Brass);
    // The bright brass disc is shifted half a pixel up and left, so the darker ring shows only at
    // the lower right, as a shadow.
    fillCircle(port, 7.5f, 7.5f, 5.0f, BrassLight);
    // The centre is left as MaskRgb, like the window panes.
    fillCircle(port, 8, 8, 4.2f, MaskRgb);
    putTile(w, 13, port);
    Canvas arch = stoneWall(14);
    fillRect(arch, 4, 5, 12, 16, Outline);
    // The opening is a rectangle topped by an ellipse; the inner shapes, one pixel smaller, are
    // masked, leaving a one-pixel outline.
    fillEllipse(arch, 8, 6, 4, 4, Outline);
    fillRect(arch, 5, 6, 11, 15, MaskRgb);
    fillEllipse(arch, 8, 6.5f, 3, 3, MaskRgb);
    // A light threshold drawn over the bottom two rows of the opening.
    fillRect(arch, 4, 14, 12, 16, StoneLight);
    putTile(w, 14, arch);
    // A doorway two tiles high: dark inside, a plank frame.
    for (int half = 0; half < 2; ++half) {
        Canvas door = wall(15 + half);
        // The top half starts at row 3 under a lintel; the bottom half fills from row 0, so the
        // dark inside runs on across the seam.
        fillRect(door, 2, half ? 0 : 3, 14, 16, Outline);
        fillRect(door, 3, half ? 0 : 4, 13, 16, hex(0x120e1a));
        if (half == 0) {
            fillRect(door, 1, 1, 15, 4, WoodLight);
            fillRect(door, 1, 3, 15, 4, Outline);
        } else {
            // A slightly lighter floor strip at the foot of the doorway.
            fillRect(door, 3, 13, 13, 16, hex(0x2a2030));
        }
        // The bottom half goes 16 tiles after the top, the same stride the animation frames use
        // below.
        putTile(w, half ? 31 : 15, door);
    }
}

// A bed two tiles wide: head selects the end with the headboard at the left and a pillow; the
// other end has the footboard at the right and a row of stitches in the cover.
Canvas bed(bool head) {
    Canvas c = newCell();
    fillRect(c, 0, 9, 16, 13, Cloth);
    fillRect(c, 0, 9, 16, 10, ClothLight);
    fillRect(c, 0, 13, 16, 15, WoodDark);
    fillRect(c, 0, 13, 16, 14, Wood);
    if (head) {
        fillRect(c, 1, 3, 4, 16, Wood);
        fillRect(c, 1, 3, 2, 16, WoodLight);
        fillRect(c, 4, 6, 10, 10, Cream);
        fillRect(c, 4, 6, 10, 7, hex(0xffffff));
    } else {
        fillRect(c, 12, 6, 15, 16, Wood);
        fillRect(c, 12, 6, 13, 16, WoodLight);
        // Stitches at x = 2, 5, 8 and 11.
        for (int x = 2; x < 12; x += 3)
            c.set(x, 11, hex(0x2a4a78));
    }
    outlineCell(c, Outline);
    return c;
}

Canvas shelf(bool books) {
    Canvas c = newCell();
    if (books) {
        // Built into the wall behind the actors: the whole cell in the back
        // wall's dim tones, no outline, nothing that reads as a block to
        // stand on.
        fillRect(c, 0, 0, 16, 16, hex(0x2e2028));
        fillRect(c, 1, 1, 15, 7, hex(0x1a1018));
        fillRect(c, 1, 9, 15, 15, hex(0x1a1018));
        const Rgb spines[] = {hex(0x5a3034), hex(0x303e5a), hex(0x7a6844), hex(0x345044),
                              hex(0x6a625a)};
        for (int i = 0; i < 5; ++i) {
            // Five spines per shelf. Odd spines on the top shelf start a row lower, bottom-shelf
            // spines move one pixel right, and spines 0 and 3 sit a row lower there. The colour
            // index rotates by two, so the two shelves differ.
            fillRect(c, 1 + 3 * i, 2 + (i % 2), 3 + 3 * i, 7, spines[i]);
            fillRect(c, 2 + 3 * i, 10 + (i % 3 == 0), 4 + 3 * i, 15, spines[(i + 2) % 5]);
        }
        // The shelf board is drawn last, over where the two rows of books meet.
        fillRect(c, 0, 7, 16, 9, hex(0x3e2c2c));
        return c;
    } else {
        // The other kind: a plank with a jar, a box and a pot on it, outlined like the other
        // props.
        fillRect(c, 0, 8, 16, 10, Wood);
        fillRect(c, 0, 8, 16, 9, WoodLight);
        fillRect(c, 2, 3, 6, 8, hex(0x5a8aa0));
        fillRect(c, 3, 2, 5, 3, hex(0x8a6a4a));
        fillRect(c, 8, 5, 11, 8, hex(0xb86a3a));
        fillRect(c, 12, 4, 15, 8, hex(0x6a9a6a));
        c.set(3, 4, hex(0xc8e8f0));
    }
    outlineCell(c, Outline);
    return c;
}

Canvas crate() {
    Canvas c = newCell();
    fillRect(c, 1, 3, 15, 16, Wood);
    fillRect(c, 2, 4, 14, 15, WoodLight);
    fillRect(c, 3, 5, 13, 14, Wood);
    // A diagonal brace across the front of the crate.
    line(c, 3, 13, 12, 5, WoodLight);
    fillRect(c, 1, 3, 15, 4, WoodPale);
    outlineCell(c, Outline);
    return c;
}

Canvas barrel() {
    Canvas c = newCell();
    fillEllipse(c, 8, 9.5f, 6, 6.5f, Wood);
    fillRect(c, 3, 4, 13, 16, Wood);
    fillRect(c, 4, 4, 6, 16, WoodLight);
    fillRect(c, 11, 4, 13, 16, WoodDark);
    // Two metal hoops, at rows 6 and 13.
    fillRect(c, 3, 6, 13, 7, hex(0x5a5a6a));
    fillRect(c, 3, 13, 13, 14, hex(0x5a5a6a));
    fillRect(c, 4, 3, 12, 4, WoodPale);
    outlineCell(c, Outline);
    return c;
}

Canvas plant() {
    Canvas c = newCell();
    fillRect(c, 5, 11, 11, 16, hex(0xb0603a));
    fillRect(c, 4, 11, 12, 12, hex(0xd08050));
    fillEllipse(c, 8, 7, 5, 4, Leaf);
    fillEllipse(c, 6, 5, 3, 2.5f, LeafLight);
    fillEllipse(c, 11, 6, 2, 2, LeafLight);
    c.set(9, 3, hex(0xf08a9a));
    c.set(4, 7, hex(0xf0c060));
    outlineCell(c, Outline);
    return c;
}

Canvas painting() {
    Canvas c = newCell();
    fillRect(c, 2, 3, 14, 13, Brass);
    fillRect(c, 3, 4, 13, 12, hex(0x2a3a6a));
    fillRect(c, 3, 9, 13, 12, hex(0x1e2a50));
    fillRect(c, 3, 8, 13, 9, hex(0xe0905a));
    fillRect(c, 9, 5, 10, 9, hex(0x1a1428));
    c.set(9, 5, Glow);
    fillRect(c, 2, 3, 14, 4, BrassLight);
    outlineCell(c, Outline);
    return c;
}

Canvas rope() {
    Canvas c = newCell();
    fillRect(c, 7, 1, 9, 3, hex(0x5a5a6a));
    fillEllipse(c, 8, 9, 5, 5, hex(0xb89a60));
    // Masking the middle makes a coil; a smaller dark disc then fills its centre again, leaving a
    // masked ring.
    fillEllipse(c, 8, 9, 3, 3, MaskRgb);
    fillEllipse(c, 8, 9, 2, 2, hex(0x8a7040));
    line(c, 5, 6, 10, 12, hex(0xd8c080));
    fillRect(c, 8, 3, 9, 5, hex(0xb89a60));
    outlineCell(c, Outline);
    return c;
}

Canvas chair() {
    Canvas c = newCell();
    fillRect(c, 4, 2, 6, 16, Wood);
    fillRect(c, 4, 9, 13, 11, WoodLight);
    fillRect(c, 11, 11, 13, 16, Wood);
    fillRect(c, 4, 2, 5, 9, WoodLight);
    outlineCell(c, Outline);
    return c;
}

Canvas table(bool left) {
    Canvas c = newCell();
    fillRect(c, 0, 7, 16, 9, WoodLight);
    fillRect(c, 0, 9, 16, 10, WoodDark);
    // Two halves of one table: the leg goes near the outer edge of each, and each top carries its
    // own object.
    fillRect(c, left ? 2 : 11, 10, left ? 4 : 13, 16, Wood);
    if (left) {
        fillRect(c, 8, 3, 12, 7, hex(0xe8e0d0));  // a mug
        fillRect(c, 12, 4, 13, 6, hex(0xe8e0d0));
        fillRect(c, 9, 3, 11, 4, hex(0x6a4030));
    } else {
        fillRect(c, 3, 5, 11, 7, Cream);  // letters to deliver
        fillRect(c, 4, 4, 12, 5, hex(0xd8c8a0));
        c.set(7, 5, hex(0xc04040));
    }
    outlineCell(c, Outline);
    return c;
}

Canvas chart() {
    Canvas c = newCell();
    fillRect(c, 2, 2, 14, 13, hex(0xe8d8b0));
    fillRect(c, 2, 2, 14, 3, hex(0xfff0d0));
    line(c, 3, 9, 7, 6, hex(0x5a7aa0));
    line(c, 7, 6, 12, 8, hex(0x5a7aa0));
    fillRect(c, 9, 4, 11, 6, hex(0x8a3a3a));
    c.set(5, 11, hex(0x8a3a3a));
    fillRect(c, 7, 1, 9, 2, Brass);
    outlineCell(c, Outline);
    return c;
}

Canvas lantern(bool lit, int frame) {
    Canvas c = newCell();
    fillRect(c, 7, 0, 9, 3, hex(0x3a3a4a));
    fillRect(c, 5, 3, 11, 4, hex(0x3a3a4a));
    // Unlit, the glass is a dark violet; the side bars are drawn over it after either fill.
    fillRect(c, 5, 4, 11, 11, lit ? Glow : hex(0x2a2840));
    fillRect(c, 4, 11, 12, 13, hex(0x3a3a4a));
    fillRect(c, 5, 4, 6, 11, hex(0x3a3a4a));
    fillRect(c, 10, 4, 11, 11, hex(0x3a3a4a));
    if (lit) {
        // Flame height alternates 2, 3, 2, 3 with the frame, and a single ember appears only on
        // frame 2.
        int h = 2 + (frame % 2);
        fillRect(c, 7, 9 - h, 9, 10, GlowHot);
        if (frame == 2)
            c.set(8, 6, Ember);
    }
    outlineCell(c, Outline);
    return c;
}

Canvas ladder() {
    Canvas c = newCell();
    fillRect(c, 3, 0, 5, 16, Wood);
    fillRect(c, 11, 0, 13, 16, Wood);
    fillRect(c, 3, 0, 4, 16, WoodLight);
    // Rungs at rows 2, 7 and 12, each two pixels thick.
    for (int y = 2; y < 16; y += 5)
        fillRect(c, 5, y, 11, y + 2, WoodLight);
    outlineCell(c, Outline);
    return c;
}

// Furniture tiles 16 to 30, in order; the lantern here is the unlit one, and the lit one goes to
// tile 79.
void drawProps(Canvas& w) {
    putTile(w, 16, bed(true));
    putTile(w, 17, bed(false));
    putTile(w, 18, shelf(true));
    putTile(w, 19, shelf(false));
    putTile(w, 20, crate());
    putTile(w, 21, barrel());
    putTile(w, 22, plant());
    putTile(w, 23, painting());
    putTile(w, 24, rope());
    putTile(w, 25, chair());
    putTile(w, 26, table(true));
    putTile(w, 27, table(false));
    putTile(w, 28, chart());
    putTile(w, 29, lantern(false, 0));
    putTile(w, 30, ladder());
}

// An oil lamp on a stand whose flame flickers over four frames.
Canvas oilLamp(int frame) {
    Canvas c = newCell();
    fillRect(c, 5, 12, 11, 16, Brass);
    fillRect(c, 6, 9, 10, 12, hex(0x9ac0d0));
    fillRect(c, 7, 8, 9, 9, Brass);
    // Indexed by frame, so frame must be 0..3.
    const int heights[4] = {4, 5, 3, 5};
    int h = heights[frame];
    // Example: h = 5 centres the flame at y 5.5 with a vertical radius of 3, about rows 2.5 to
    // 8.5; the hot core lands at row 4 and the ember at row 3, at x 7 on odd frames and x 9 on
    // even ones.
    fillEllipse(c, 8, 8 - h / 2.0f, 1.6f, h / 2.0f + 0.5f, Glow);
    c.set(8, 8 - h + 1, GlowHot);
    c.set(frame % 2 ? 7 : 9, 8 - h, Ember);
    outlineCell(c, Outline);
    return c;
}

Canvas candle(int frame) {
    Canvas c = newCell();
    fillRect(c, 6, 9, 10, 15, Cream);
    fillRect(c, 6, 9, 7, 15, hex(0xffffff));
    fillRect(c, 4, 15, 12, 16, Brass);
    // The flame leans left on frame 1 and right on frame 3; on frame 2 the comparison adds 1, so
    // the flame starts a row lower.
    int sway = frame == 1 ? -1 : frame == 3 ? 1 : 0;
    fillRect(c, 7 + sway, 5 + (frame == 2), 9 + sway, 9, Glow);
    c.set(8 + sway, 5 + (frame == 2), GlowHot);
    outlineCell(c, Outline);
    return c;
}

Canvas pennant(int frame) {
    Canvas c = newCell();
    fillRect(c, 2, 0, 3, 16, hex(0x8a8aa0));
    for (int x = 3; x < 14; ++x) {
        // Each frame moves the phase by three columns (2.1 radians); with amplitude 1.5, lround
        // gives offsets from -2 to 2.
        int wave = int(std::lround(1.5f * std::sin((x + 3 * frame) * 0.7f)));
        // The flag tapers from half-height 4 at x = 3 to 1 at x = 13. Example: x = 8 gives 4 -
        // 20/11 = 3.
        int half = 4 - (x - 3) * 4 / 11;
        // Colours alternate two columns red, two yellow.
        fillRect(c, x, 5 - half + wave, x + 1, 5 + half + wave + 1, x % 4 < 2 ? hex(0xc04040) : hex(0xe8c060));
    }
    outlineCell(c, Outline);
    return c;
}

// The lamp glass of a beacon, pulsing softly.
Canvas beacon(int frame) {
    Canvas c = newCell();
    // Brightness per frame, rising to full on frame 2 and falling back, so a loop of 0..3 pulses;
    // frame must stay in 0..3.
    const float glow[4] = {0.3f, 0.6f, 1.0f, 0.6f};
    fillRect(c, 3, 2, 13, 14, hex(0x3a3a4a));
    fillRect(c, 4, 3, 12, 13, mix(hex(0x4a4070), Glow, glow[frame]));
    fillRect(c, 6, 5, 10, 11, mix(hex(0x6a5a80), GlowHot, glow[frame]));
    fillRect(c, 2, 13, 14, 15, Brass);
    fillRect(c, 2, 1, 14, 2, Brass);
    outlineCell(c, Outline);
    return c;
}

Canvas frontBeam(bool vertical) {
    Canvas c = newCell();
    if (vertical) {
        fillRect(c, 4, 0, 12, 16, hex(0x2a1a14));
        fillRect(c, 5, 0, 7, 16, hex(0x3e2820));
    } else {
        fillRect(c, 0, 3, 16, 11, hex(0x2a1a14));
        fillRect(c, 0, 4, 16, 6, hex(0x3e2820));
        c.set(3, 8, hex(0x5a5a6a));
        c.set(12, 8, hex(0x5a5a6a));
    }
    // Outlined darker than Outline, so these beams read as standing in front.
    outlineCell(c, hex(0x0a0810));
    return c;
}

Canvas ivy() {
    Canvas c = newCell();
    for (int i = 0; i < 3; ++i) {
        // Three vines at x = 3, 8 and 13, each 8 to 14 pixels long as hashed; the vine steps
        // sideways every three rows, with a leaf on row 1 of each step.
        int x = 3 + 5 * i, len = 8 + int(hash3(i, 0, 31) % 7);
        for (int y = 0; y < len; ++y) {
            c.set(x + (y / 3) % 2, y, Leaf);
            if (y % 3 == 1)
                c.set(x + 1 + (y / 3) % 2, y, LeafLight);
        }
    }
    outlineCell(c, hex(0x10201a));
    return c;
}

Canvas grass() {
    Canvas c = newCell();
    for (int x = 0; x < 16; ++x) {
        // Each column is a blade 2 to 6 pixels high; every third column is the lighter green.
        int h = 2 + int(hash3(x, 3, 33) % 5);
        fillRect(c, x, 16 - h, x + 1, 16, x % 3 ? Leaf : LeafLight);
    }
    c.set(4, 11, hex(0xf0d060));
    c.set(11, 12, hex(0xf08a9a));
    return c;
}

Canvas railing() {
    Canvas c = newCell();
    fillRect(c, 0, 3, 16, 5, hex(0x3a3a4a));
    fillRect(c, 0, 3, 16, 4, hex(0x6a6a80));
    // Posts at x = 1, 6 and 11, two pixels wide, under the rail.
    for (int x = 1; x < 16; x += 5)
        fillRect(c, x, 5, x + 2, 16, hex(0x3a3a4a));
    outlineCell(c, Outline);
    return c;
}

Canvas cobweb() {
    Canvas c = newCell();
    const Rgb silk = hex(0xb8b8d0);
    // Three radial threads from the top-left corner and two cross threads, with no outline so the
    // web stays faint.
    line(c, 0, 0, 10, 10, silk);
    line(c, 0, 0, 14, 4, silk);
    line(c, 0, 0, 4, 14, silk);
    line(c, 6, 1, 1, 6, silk);
    line(c, 10, 3, 3, 10, silk);
    return c;
}

Canvas flowers() {
    Canvas c = newCell();
    fillEllipse(c, 8, 12, 8, 5, Leaf);
    fillEllipse(c, 6, 10, 4, 3, LeafLight);
    const Rgb petals[] = {hex(0xf08a9a), hex(0xf0d060), hex(0xffffff)};
    for (int i = 0; i < 5; ++i)
        c.set(2 + 3 * i, 9 + (i % 2) * 2, petals[i % 3]);
    outlineCell(c, hex(0x10201a));
    return c;
}

Canvas net() {
    Canvas c = newCell();
    const Rgb cord = hex(0x9a8a6a);
    // Four pairs of crossing diagonals, four pixels apart, make the mesh; the top row is the rope
    // it hangs from.
    for (int i = 0; i < 16; i += 4) {
        line(c, i, 0, i + 6, 15, cord);
        line(c, 15 - i, 0, 9 - i, 15, cord);
    }
    fillRect(c, 0, 0, 16, 1, hex(0x6a5a4a));
    c.set(5, 8, hex(0x6a8ab0));
    return c;
}

void drawAnimatedAndFront(Canvas& w) {
    // Frame f of each animation lands 16 tiles after frame f - 1, so the lamp fills 84, 100, 116
    // and 132; the other three follow in the next columns.
    for (int f = 0; f < 4; ++f) {
        putTile(w, 84 + 16 * f, oilLamp(f));
        putTile(w, 85 + 16 * f, candle(f));
        putTile(w, 86 + 16 * f, pennant(f));
        putTile(w, 87 + 16 * f, beacon(f));
    }
    putTile(w, 76, net());
    putTile(w, 77, frontBeam(false));
    putTile(w, 78, frontBeam(true));
    putTile(w, 79, lantern(true, 0));
    // Tiles 88 and 89 repeat the two front beams stored at 77 and 78.
    putTile(w, 88, frontBeam(false));
    putTile(w, 89, frontBeam(true));
    putTile(w, 90, ivy());
    putTile(w, 91, grass());
    putTile(w, 92, railing());
    putTile(w, 93, cobweb());
    putTile(w, 94, flowers());
    Canvas eave = frontBeam(false);
    // Four short drips hang below the beam at x = 0, 4, 8 and 12.
    for (int x = 0; x < 16; x += 4)
        fillRect(eave, x, 11, x + 2, 13, hex(0x2a1a14));
    putTile(w, 95, eave);
}

// House fronts of the square: plaster, windows, roofs.
Rgb plaster(int x, int y) {
    // Noise with a fixed seed; every house-wall cell is filled from the same function.
    float n = tileNoise(x, y, 4, 41);
    return mix(hex(0x5a6088), hex(0x666c94), n);
}

Canvas houseWall(int window) {
    Canvas c = newCell();
    fillCell(c, plaster);
    // window 0 is bare plaster; 1 is a lit pane with a bright top and a wooden bar; any other
    // positive value is a dark pane with an outline bar. Both windows get a stone sill.
    if (window > 0) {
        fillRect(c, 3, 3, 13, 14, Outline);
        fillRect(c, 4, 4, 12, 13, window == 1 ? hex(0xf6b452) : hex(0x242040));
        if (window == 1) {
            fillRect(c, 4, 4, 12, 6, hex(0xffe09a));
            fillRect(c, 7, 4, 9, 13, hex(0xb06a30));
        } else {
            fillRect(c, 7, 4, 9, 13, Outline);
        }
        fillRect(c, 2, 13, 14, 15, StoneLight);
    }
    return c;
}

Canvas roof(int kind) {
    Canvas c = newCell();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The same staggered 8 by 4 pattern as brick, in tile reds, with a lit top edge on
            // each tile.
            int row = y / 4, lx = (x + (row % 2) * 4) % 8;
            Rgb t = lx == 7 || y % 4 == 3 ? hex(0x5a2424) : hex(0x9a3a34);
            if (y % 4 == 0 && lx < 6)
                t = hex(0xc05a44);
            c.set(x, y, t);
        }
    // Any kind other than 1 or 2 is a plain roof.
    if (kind == 1) {  // the ridge on top
        fillRect(c, 0, 0, 16, 3, Outline);
        fillRect(c, 0, 3, 16, 5, hex(0x5a2424));
    }
    if (kind == 2) {  // a chimney on the roof
        fillRect(c, 5, 0, 11, 10, Outline);
        fillRect(c, 6, 1, 10, 10, StoneLight);
        fillRect(c, 6, 1, 10, 2, hex(0x8a90b0));
    }
    return c;
}

Canvas shopSign() {
    Canvas c = newCell();
    fillRect(c, 0, 2, 16, 3, hex(0x3a3a4a));
    fillRect(c, 3, 3, 4, 5, hex(0x3a3a4a));
    fillRect(c, 12, 3, 13, 5, hex(0x3a3a4a));
    fillRect(c, 1, 5, 15, 13, WoodLight);
    fillRect(c, 2, 6, 14, 12, Wood);
    fillEllipse(c, 8, 9, 4, 2, hex(0xe8b060));  // a loaf
    line(c, 6, 8, 7, 10, hex(0xa86a3a));
    line(c, 9, 8, 10, 10, hex(0xa86a3a));
    outlineCell(c, Outline);
    return c;
}

// Part 0 is the lamp head with a stub of pole under it; any other part is plain pole, and part 2
// also has a base.
Canvas lampPost(int part) {
    Canvas c = newCell();
    if (part == 0) {
        fillRect(c, 4, 2, 12, 12, hex(0x2a2a3a));
        fillRect(c, 5, 4, 11, 11, Glow);
        fillRect(c, 7, 5, 9, 10, GlowHot);
        fillRect(c, 3, 1, 13, 3, hex(0x2a2a3a));
        fillRect(c, 7, 12, 9, 16, hex(0x2a2a3a));
    } else {
        fillRect(c, 7, 0, 9, 16, hex(0x2a2a3a));
        c.set(7, 0, hex(0x4a4a60));
        if (part == 2)
            fillRect(c, 5, 12, 11, 16, hex(0x2a2a3a));
    }
    outlineCell(c, Outline);
    return c;
}

Canvas bollard() {
    Canvas c = newCell();
    fillRect(c, 5, 7, 11, 16, hex(0x3a3a4a));
    fillEllipse(c, 8, 7, 4, 2.5f, hex(0x3a3a4a));
    fillRect(c, 6, 7, 7, 16, hex(0x5a5a70));
    fillRect(c, 3, 9, 13, 10, hex(0xb89a60));  // a mooring rope
    outlineCell(c, Outline);
    return c;
}

Canvas anchor() {
    Canvas c = newCell();
    const Rgb iron = hex(0x4a4a60);
    fillRect(c, 7, 3, 9, 14, iron);
    fillRect(c, 4, 5, 12, 6, iron);
    fillCircle(c, 8, 2.5f, 1.5f, iron);
    line(c, 3, 11, 7, 14, iron);
    line(c, 13, 11, 9, 14, iron);
    fillRect(c, 2, 10, 4, 12, iron);
    fillRect(c, 12, 10, 14, 12, iron);
    outlineCell(c, Outline);
    return c;
}

Canvas bench(bool left) {
    Canvas c = newCell();
    fillRect(c, 0, 8, 16, 10, WoodLight);
    fillRect(c, 0, 4, 16, 6, Wood);
    // Each end has its leg near its outer edge, so bench(true) and bench(false) pair left and
    // right.
    fillRect(c, left ? 2 : 12, 4, left ? 4 : 14, 16, hex(0x3a3a4a));
    outlineCell(c, Outline);
    return c;
}

Canvas tree(int part) {
    Canvas c = newCell();
    if (part == 2) {
        fillRect(c, 6, 0, 10, 16, hex(0x5a3a2a));
        fillRect(c, 6, 0, 7, 16, hex(0x7a5a3a));
        fillRect(c, 4, 14, 12, 16, hex(0x5a3a2a));
    } else {
        // The canopy is centred at x = 15 for part 0 and x = 1 for part 1, so each half runs off
        // the cell toward the other; the 14-pixel radius leaves its far edge near the far side of
        // the cell.
        float cx = part == 0 ? 15 : 1;
        fillEllipse(c, cx, 9, 14, 8, Leaf);
        fillEllipse(c, cx - 2, 7, 9, 5, LeafLight);
        // Six dark spots, hashed per part so the halves differ.
        for (int i = 0; i < 6; ++i)
            c.set(int(hash3(i, part, 51) % 16), 4 + int(hash3(i, part, 52) % 10), hex(0x2a4a3a));
    }
    outlineCell(c, hex(0x10201a));
    return c;
}

Canvas mast() {
    Canvas c = newCell();
    fillRect(c, 7, 0, 9, 16, WoodDark);
    fillRect(c, 7, 0, 8, 16, Wood);
    line(c, 9, 0, 15, 15, hex(0x9a8a6a));
    outlineCell(c, Outline);
    return c;
}

Canvas step() {
    Canvas c = newCell();
    // An L of stone: a full-width lower step in the bottom half and a raised block in the top
    // right.
    fillRect(c, 0, 8, 16, 16, Stone);
    fillRect(c, 0, 8, 16, 10, StoneLight);
    fillRect(c, 8, 0, 16, 8, Stone);
    fillRect(c, 8, 0, 16, 2, StoneLight);
    outlineCell(c, Outline);
    return c;
}

// Town-square and harbour tiles at 104-111, 120-127 and 136-143; crate, flowers, barrel, plant and
// net reuse the indoor and front drawings.
void drawOutdoors(Canvas& w) {
    putTile(w, 104, houseWall(0));
    putTile(w, 105, houseWall(1));
    putTile(w, 106, houseWall(2));
    putTile(w, 107, roof(0));
    putTile(w, 108, roof(1));
    putTile(w, 109, roof(2));
    putTile(w, 110, shopSign());
    putTile(w, 111, crate());
    putTile(w, 120, lampPost(0));
    putTile(w, 121, lampPost(1));
    putTile(w, 122, lampPost(2));
    putTile(w, 123, bollard());
    putTile(w, 124, anchor());
    putTile(w, 125, bench(true));
    putTile(w, 126, bench(false));
    putTile(w, 127, flowers());
    putTile(w, 136, tree(0));
    putTile(w, 137, tree(1));
    putTile(w, 138, tree(2));
    putTile(w, 139, mast());
    putTile(w, 140, step());
    putTile(w, 141, barrel());
    putTile(w, 142, plant());
    putTile(w, 143, net());
}

// Blocks of the loft's floor: planks on beams for the extra solid tiles.
void drawExtraBlocks(Canvas& w) {
    Canvas planks = newCell();
    // Seed 60 gives this floor a joint layout of its own, apart from the plank walls.
    fillCell(planks, [](int x, int y) { return plank(x, y, 60); });
    putTile(w, 56, planks);
    Canvas crateBlock = newCell();
    fillRect(crateBlock, 0, 0, 16, 16, Outline);
    fillRect(crateBlock, 1, 1, 15, 15, WoodLight);
    fillRect(crateBlock, 2, 2, 14, 14, Wood);
    line(crateBlock, 2, 13, 13, 2, WoodLight);
    putTile(w, 57, crateBlock);
    Canvas brass = newCell();
    // Diagonal highlights where x + y is a multiple of 8.
    fillCell(brass, [](int x, int y) { return (x + y) % 8 == 0 ? BrassLight : Brass; });
    frameRect(brass, 0, 0, 16, 16, Outline);
    putTile(w, 58, brass);
    Canvas stone = newCell();
    fillCell(stone, [](int x, int y) { return masonry(x, y, 61); });
    putTile(w, 59, stone);
    // Four brick variants, 60 to 63. The tile index is also the hash seed, so each gets its own
    // set of 4 by 4 patches, about one in five, half-blended toward moss green.
    for (int t = 60; t < 64; ++t) {
        Canvas b = newCell();
        fillCell(b, [t](int x, int y) {
            Rgb c = brick(x, y);
            return hash3(x / 4, y / 4, t) % 5 == 0 ? mix(c, hex(0x2e4a3a), 0.5f) : c;
        });
        putTile(w, t, b);
    }
}

// Paints each group of decoration tiles into the sheet; the design argument is not read.
void decorate(Canvas& w, const TilesetDesign&) {
    drawWalls(w);
    drawOpenings(w);
    drawProps(w);
    drawAnimatedAndFront(w);
    drawOutdoors(w);
    drawExtraBlocks(w);
}

}  // namespace

TilesetDesign townTileset() {
    TilesetDesign d;
    d.name = "Town";
    d.outline = Outline;
    // Solid blocks take their pixels from the same brick function that tiles 60 to 63 are built
    // on, so they match.
    d.blockTexel = brick;
    // Amber lip colours and blue-slate edge colours, alongside the four water shades from foam to
    // deep.
    d.lipLight = hex(0xe8b06a);
    d.lipDark = hex(0xa06a40);
    d.edgeLight = hex(0x7a88b0);
    d.edgeShade = hex(0x1e2238);
    d.waterFoam = hex(0xe0f0ff);
    d.waterLight = hex(0x8ab8e0);
    d.waterBody = hex(0x3a6aa8);
    d.waterDeep = hex(0x1e3a72);
    // The consumer gets the namespace-local decorate through this pointer; it is not otherwise
    // reachable.
    d.decorate = decorate;
    return d;
}
