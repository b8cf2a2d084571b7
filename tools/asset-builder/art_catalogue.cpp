// The pictures of the creatures, machines and furniture: drawn in world
// pixels and doubled into the cells where each kind's routine cuts its
// frames, on the symbol sheet (NpcSym), the stage sheets of the areas that
// host them and the guest sheet.
#include <cmath>
#include <string>

#include "art.h"
#include "art_catalogue.h"
#include "art_tiles.h"

namespace {

const Rgb Line = hex(0x120c1c);
const Rgb Wood = hex(0x9a6434);
const Rgb WoodDark = hex(0x6a4022);
const Rgb WoodLight = hex(0xc89050);
const Rgb Brass = hex(0xe0b050);
const Rgb BrassDark = hex(0x9a7028);
const Rgb Steel = hex(0x7a8aa0);
const Rgb SteelDark = hex(0x4a5468);
const Rgb SteelLight = hex(0xb8c8dc);
const Rgb Glow = hex(0x8af0ff);
const Rgb GlowWhite = hex(0xe8ffff);
const Rgb Flame = hex(0xf08a30);
const Rgb FlameLight = hex(0xffe07a);
const Rgb Ember = hex(0xc0402a);
const Rgb Eye = hex(0xf6f0e0);

Canvas blank(int w, int h) {
    return Canvas(w, h);
}

// Doubles a world-pixel cell onto the sheet, mirrored when `mirror`.
void place(Canvas& sheet, const Canvas& cell, int x, int y, bool mirror = false) {
    Canvas out = cell;
    if (mirror)
        for (int py = 0; py < cell.h; ++py)
            for (int px = 0; px < cell.w; ++px)
                out.set(px, py, cell.get(cell.w - 1 - px, py));
    blitScaled(sheet, out, x, y, 2);
}

// ---- Symbol sheet ----------------------------------------------------------

// Kind 15: a brass-bound chest; frames 1 and 2 add a glint.
Canvas chest(int sparkle) {
    Canvas c = blank(16, 16);
    fillRect(c, 2, 5, 14, 15, Wood);
    fillRect(c, 2, 5, 14, 8, WoodLight);
    fillRect(c, 2, 8, 14, 9, WoodDark);
    fillRect(c, 3, 5, 4, 15, Brass);
    fillRect(c, 12, 5, 13, 15, Brass);
    fillRect(c, 7, 8, 9, 11, Brass);
    c.set(8, 10, Line);
    outlineCell(c, Line);
    if (sparkle > 0) {
        const int x = sparkle == 1 ? 5 : 11, y = sparkle == 1 ? 4 : 6;
        const int r = sparkle == 1 ? 2 : 3;
        for (int d = -r; d <= r; ++d) {
            c.set(x + d, y, GlowWhite);
            c.set(x, y + d, GlowWhite);
        }
        c.set(x, y, hex(0xfff6a0));
    }
    return c;
}

// Kind 21: the same chest with its lid thrown back, empty.
Canvas openChest() {
    Canvas c = blank(16, 16);
    fillRect(c, 2, 1, 14, 5, WoodDark);
    fillRect(c, 3, 2, 4, 5, Brass);
    fillRect(c, 12, 2, 13, 5, Brass);
    fillRect(c, 2, 8, 14, 15, Wood);
    fillRect(c, 3, 6, 13, 9, hex(0x2a1a10));
    fillRect(c, 3, 8, 4, 15, Brass);
    fillRect(c, 12, 8, 13, 15, Brass);
    outlineCell(c, Line);
    return c;
}

// Kind 16: a floating ink crystal over a small plinth; its 8 frames turn it.
Canvas savePoint(int frame) {
    Canvas c = blank(16, 16);
    fillRect(c, 4, 13, 12, 16, SteelDark);
    fillRect(c, 5, 13, 11, 14, Steel);
    const float w = 0.8f + 4.2f * std::fabs(std::cos(frame * 3.14159f / 8));
    const float cy = 7 + (frame % 4 == 1 || frame % 4 == 2 ? -0.5f : 0.5f);
    fillPolygon(c, {8 - w, cy, 8, cy - 6, 8 + w, cy, 8, cy + 5}, hex(0x5a4ad0));
    fillPolygon(c, {8 - w, cy, 8, cy - 6, 8, cy}, hex(0x9a8af8));
    if (w > 2)
        c.set(int(8 - w / 2), int(cy - 2), GlowWhite);
    outlineCell(c, Line);
    return c;
}

// Kind 17: a refill tap with a heart lamp, dim (frame 0) or lit (frame 1).
Canvas refill(bool lit) {
    Canvas c = blank(16, 16);
    fillRect(c, 3, 3, 13, 16, Steel);
    fillRect(c, 3, 3, 13, 5, SteelLight);
    fillRect(c, 4, 14, 12, 16, SteelDark);
    const Rgb heart = lit ? hex(0xff5a6a) : hex(0x8a2a3a);
    fillCircle(c, 6.5f, 8, 1.8f, heart);
    fillCircle(c, 9.5f, 8, 1.8f, heart);
    fillPolygon(c, {4.8f, 8.5f, 11.2f, 8.5f, 8, 12}, heart);
    if (lit) {
        c.set(6, 7, hex(0xffd0d8));
        c.set(8, 1, hex(0xff9aa8));
        c.set(8, 2, hex(0xff9aa8));
    }
    outlineCell(c, Line);
    return c;
}

// Kind 18: a plank door 16 x 24 world pixels. Facing left, the plain door
// of every house; facing right, the archive's door with its round window.
Canvas door(bool roundWindow) {
    Canvas c = blank(16, 24);
    fillRect(c, 1, 1, 15, 24, WoodDark);
    fillRect(c, 2, 2, 14, 24, Wood);
    for (int x : {5, 8, 11})
        fillRect(c, x, 2, x + 1, 24, WoodDark);
    fillRect(c, 3, 1, 13, 2, WoodLight);
    if (roundWindow) {
        // A dark frame and a brass ring around warm lamplight, a cross of
        // glazing bars.
        fillCircle(c, 8, 8, 4.5f, Line);
        fillCircle(c, 8, 8, 3.6f, Brass);
        fillCircle(c, 8, 8, 2.7f, hex(0xe8a040));
        fillRect(c, 6, 8, 11, 9, Line);
        fillRect(c, 8, 6, 9, 11, Line);
        c.set(7, 7, hex(0xfff0c0));
    }
    fillRect(c, 11, 13, 13, 15, Brass);
    outlineCell(c, Line);
    return c;
}

// Kind 20: a terminal screen 24 x 16 on a 24 x 8 stand; lit or dark.
Canvas monitor(bool lit) {
    Canvas c = blank(24, 24);
    fillRect(c, 2, 1, 22, 15, SteelDark);
    fillRect(c, 3, 2, 21, 13, lit ? hex(0x1a5a3a) : hex(0x10202a));
    if (lit) {
        for (int y = 4; y < 12; y += 2)
            fillRect(c, 5, y, 5 + 3 + (y * 7) % 11, y + 1, hex(0x7af0a0));
        c.set(18, 11, hex(0xd0ffd8));
    } else {
        c.set(5, 3, hex(0x3a5060));
        c.set(6, 3, hex(0x3a5060));
    }
    fillRect(c, 10, 15, 14, 20, SteelDark);
    fillRect(c, 6, 20, 18, 22, Steel);
    outlineCell(c, Line);
    return c;
}

// Kind 22: a teleporter arch, 24 x 32; `active` fills it with light.
Canvas teleporter(bool active) {
    Canvas c = blank(24, 32);
    fillRect(c, 2, 6, 22, 32, SteelDark);
    fillEllipse(c, 12, 7, 10, 6, SteelDark);
    const Rgb inner = active ? Glow : hex(0x1a2440);
    fillRect(c, 5, 8, 19, 29, inner);
    fillEllipse(c, 12, 8, 7, 4, inner);
    if (active)
        for (int y = 6; y < 29; y += 3)
            fillRect(c, 7 + (y % 5), y, 9 + (y % 5), y + 1, GlowWhite);
    fillRect(c, 1, 29, 23, 32, Steel);
    fillRect(c, 2, 29, 22, 30, SteelLight);
    c.set(12, 2, active ? GlowWhite : Glow);
    outlineCell(c, Line);
    return c;
}

// Kind 23: a lamp's beam, 24 x 4 world pixels, brightening and fading.
Canvas lightStrip(int frame) {
    Canvas c = blank(24, 4);
    const float level = 0.55f + 0.45f * std::sin(frame * 3.14159f / 4);
    for (int x = 0; x < 24; ++x) {
        const float edge = 1 - std::fabs(x - 11.5f) / 12;
        for (int y = 0; y < 4; ++y) {
            const float t = level * edge * (y == 0 || y == 3 ? 0.6f : 1.0f);
            if (t > 0.18f)
                c.set(x, y, mix(hex(0xc08a30), hex(0xfff4c0), std::min(1.0f, t)));
        }
    }
    return c;
}

// Kind 25: a lift platform 32 x 16; its two frames turn the gears.
Canvas lift(int frame) {
    Canvas c = blank(32, 16);
    fillRect(c, 0, 2, 32, 8, Steel);
    fillRect(c, 0, 2, 32, 3, SteelLight);
    fillRect(c, 0, 7, 32, 8, SteelDark);
    for (int x : {6, 25}) {
        fillCircle(c, float(x), 11, 3.5f, BrassDark);
        fillCircle(c, float(x), 11, 1.5f, Brass);
        const int t = frame == 0 ? 0 : 1;
        c.set(x - 3 + t, 11 - t * 3 + (1 - t) * 0, Brass);
        c.set(x + 3 - t, 11 + t * 3, Brass);
    }
    fillRect(c, 12, 9, 20, 12, SteelDark);
    c.set(14, 10, frame == 0 ? hex(0xff6a4a) : hex(0x6aff8a));
    c.set(17, 10, frame == 0 ? hex(0x6aff8a) : hex(0xff6a4a));
    outlineCell(c, Line);
    return c;
}

// Kind 32: a candle whose flame sways between two frames.
Canvas candle(int frame) {
    Canvas c = blank(16, 16);
    fillRect(c, 6, 8, 10, 15, hex(0xf0e8d0));
    fillRect(c, 6, 8, 7, 15, hex(0xfffff0));
    fillRect(c, 4, 14, 12, 16, BrassDark);
    const float lean = frame == 0 ? -0.8f : 0.8f;
    fillEllipse(c, 8 + lean, 5, 1.8f, 3, Flame);
    fillEllipse(c, 8 + lean / 2, 6, 0.9f, 1.6f, FlameLight);
    outlineCell(c, Line);
    return c;
}

// Kind 34: a hanging signboard 32 x 16; `arrow` gives it a pointing end.
Canvas sign(bool arrow) {
    Canvas c = blank(32, 16);
    fillRect(c, 6, 0, 7, 4, WoodDark);
    fillRect(c, 25, 0, 26, 4, WoodDark);
    if (arrow)
        fillPolygon(c, {2, 4, 26, 4, 31, 9, 26, 14, 2, 14}, Wood);
    else
        fillRect(c, 2, 4, 30, 14, Wood);
    fillRect(c, 3, 5, 29, 6, WoodLight);
    for (int x = 6; x < 24; x += 4)
        fillRect(c, x, 8, x + 3, 9, WoodDark);
    fillRect(c, 6, 11, 18, 12, WoodDark);
    outlineCell(c, Line);
    return c;
}

// Kind 37: still props: a potted fern and a rope-tied crate.
Canvas fern() {
    Canvas c = blank(16, 16);
    fillPolygon(c, {4, 11, 12, 11, 11, 16, 5, 16}, hex(0xb05a3a));
    fillRect(c, 4, 11, 12, 12, hex(0xd07a50));
    for (int k = 0; k < 5; ++k) {
        const float a = (-60 + 30 * k) * 3.14159f / 180;
        line(c, 8, 11, int(8 + 6 * std::sin(a)), int(11 - 8 * std::cos(a)), hex(0x4a9a4a));
    }
    fillCircle(c, 8, 6, 2, hex(0x6ac06a));
    outlineCell(c, Line);
    return c;
}

Canvas crate() {
    Canvas c = blank(16, 16);
    fillRect(c, 2, 4, 14, 16, Wood);
    frameRect(c, 2, 4, 14, 16, WoodDark);
    line(c, 3, 5, 13, 15, WoodDark);
    fillRect(c, 7, 4, 9, 16, hex(0xd8c090));
    outlineCell(c, Line);
    return c;
}

// Kind 38: a stone hearth; its 4 frames lick the flames.
Canvas hearth(int frame) {
    Canvas c = blank(16, 16);
    fillRect(c, 0, 2, 16, 16, hex(0x6a5a5a));
    fillRect(c, 0, 2, 16, 4, hex(0x8a7a78));
    fillRect(c, 3, 6, 13, 16, hex(0x1a1214));
    for (int k = 0; k < 3; ++k) {
        const float h = 3.5f + float((frame + k * 3) % 4);
        fillEllipse(c, 5.5f + 2.5f * k, 15 - h / 2, 1.6f, h / 2, Flame);
        fillEllipse(c, 5.5f + 2.5f * k, 15 - h / 3, 0.8f, h / 4, FlameLight);
    }
    fillRect(c, 4, 14, 12, 16, Ember);
    outlineCell(c, Line);
    return c;
}

// Kind 43: a large notice board 40 x 32; `chart` shows a sea chart.
Canvas board(bool chart) {
    Canvas c = blank(40, 32);
    fillRect(c, 4, 24, 6, 32, WoodDark);
    fillRect(c, 34, 24, 36, 32, WoodDark);
    fillRect(c, 1, 1, 39, 26, WoodDark);
    fillRect(c, 3, 3, 37, 24, chart ? hex(0xe8dcb0) : hex(0x3a5a3a));
    if (chart) {
        fillEllipse(c, 14, 12, 6, 4, hex(0x9ab870));
        fillEllipse(c, 27, 16, 4, 3, hex(0x9ab870));
        line(c, 8, 20, 30, 7, hex(0xc04a3a));
        c.set(30, 7, Line);
    } else {
        for (int y = 6; y < 22; y += 4)
            fillRect(c, 6, y, 6 + 8 + (y * 5) % 20, y + 1, hex(0xe8f0e8));
    }
    outlineCell(c, Line);
    return c;
}

// ---- Stage creatures -------------------------------------------------------

// Kind 6: a shelled crawler, 8 x 8; frames 1 and 2 step its legs.
Canvas crawler(int frame, Rgb shell) {
    Canvas c = blank(8, 8);
    fillEllipse(c, 4, 4, 3.3f, 2.6f, shell);
    fillRect(c, 2, 3, 5, 4, shade(shell, 1.4f));
    c.set(1, 4, Eye);
    const int a = frame == 1 ? 0 : 1;
    c.set(2 + a, 7, Line);
    c.set(5 - a, 7, Line);
    outlineCell(c, Line);
    return c;
}

// Kind 8: a moth with wide wings; frame 1 folds them.
Canvas moth(int frame, Rgb wing) {
    Canvas c = blank(16, 16);
    const float up = frame == 0 ? 5 : 9;
    fillPolygon(c, {8, 8, 1, up - 3, 2, 12, 8, 10}, wing);
    fillPolygon(c, {8, 8, 15, up - 3, 14, 12, 8, 10}, shade(wing, 0.8f));
    fillEllipse(c, 8, 9, 1.8f, 4, hex(0x3a2a2a));
    c.set(7, 6, hex(0xff6a5a));
    outlineCell(c, Line);
    return c;
}

// Kinds 24 and 28: a leaping winged creature in `size` world pixels.
// Frames: 0 resting, 1 watching, 2 leaping, 3-5 beating the wings.
Canvas leaper(int size, int frame, Rgb body, Rgb belly) {
    Canvas c = blank(size, size);
    const float s = size / 16.0f;
    const float cy = frame == 2 ? 8 : frame >= 3 ? 7.5f : 10;
    fillEllipse(c, 8 * s, cy * s, 5.5f * s, (frame == 2 ? 4.2f : 5) * s, body);
    fillEllipse(c, 9 * s, (cy + 1.5f) * s, 3.2f * s, 2.8f * s, belly);
    if (frame >= 3) {
        // Wings over the body: up, level and down.
        const float tip = cy + (frame == 3 ? -6 : frame == 4 ? -1 : 4);
        const Rgb wing = shade(body, 0.7f);
        fillPolygon(c, {7 * s, cy * s, 0.5f * s, tip * s, 3 * s, (cy + 2.5f) * s}, wing);
        fillPolygon(c, {9 * s, cy * s, 15.5f * s, tip * s, 13 * s, (cy + 2.5f) * s}, wing);
    }
    if (frame < 3) {
        fillRect(c, int(4 * s), int((cy + 4) * s), int(6 * s), int(16 * s), body);
        fillRect(c, int(10 * s), int((cy + 4) * s), int(12 * s), int(16 * s), body);
    }
    const float eyeR = (frame == 1 ? 1.8f : 1.3f) * s;
    fillCircle(c, 5.5f * s, (cy - 2) * s, eyeR, Eye);
    fillCircle(c, 5 * s, (cy - 2) * s, 0.6f * s, Line);
    outlineCell(c, Line);
    return c;
}

// Kind 26: a round flyer; frames 0-2 beat its wings, 3 tucks them to dive.
Canvas diver(int frame, Rgb body) {
    Canvas c = blank(16, 16);
    if (frame < 3) {
        const float lift = frame == 0 ? -3 : frame == 1 ? 0 : 3;
        fillPolygon(c, {8, 8, 1, 6 + lift, 4, 11}, shade(body, 1.3f));
        fillPolygon(c, {8, 8, 15, 6 + lift, 12, 11}, shade(body, 1.3f));
    } else {
        fillPolygon(c, {5, 6, 11, 6, 8, 1}, shade(body, 1.3f));
    }
    fillCircle(c, 8, 9, 4, body);
    c.set(6, 8, Eye);
    c.set(5, 8, Line);
    c.set(6, 11, hex(0xffd060));
    outlineCell(c, Line);
    return c;
}

// Kind 30: a traveller sitting (frame 1 blinks) or lying asleep.
Canvas traveller(int pose) {
    Canvas c = blank(16, 16);
    const Rgb coat = hex(0x4a6a9a), skin = hex(0xf2c6a0), hair = hex(0x6a3a2a);
    if (pose == 2) {
        fillRect(c, 2, 11, 13, 15, coat);
        fillCircle(c, 13, 11, 2.5f, skin);
        fillRect(c, 12, 8, 16, 10, hair);
        fillRect(c, 1, 13, 4, 15, hex(0x3a2a20));
        c.set(13, 11, Line);
    } else {
        fillRect(c, 5, 8, 11, 14, coat);
        fillRect(c, 3, 13, 12, 16, hex(0x3a4a6a));
        fillCircle(c, 8, 5, 3, skin);
        fillRect(c, 5, 1, 11, 4, hair);
        c.set(6, 5, pose == 1 ? skin : Line);
        c.set(6, 6, pose == 1 ? Line : skin);
    }
    outlineCell(c, Line);
    return c;
}

// Kind 27: a cluster of glowing crystals on a rock, 32 x 24.
Canvas crystals(Rgb glow) {
    Canvas c = blank(32, 24);
    fillEllipse(c, 16, 21, 14, 4, hex(0x5a5060));
    const float spikes[][3] = {{9, 9, 3}, {15, 3, 4}, {21, 8, 3}, {26, 13, 2}};
    for (const auto& sp : spikes) {
        fillPolygon(c, {sp[0] - sp[2], 20, sp[0], sp[1], sp[0] + sp[2], 20}, glow);
        fillPolygon(c, {sp[0] - sp[2], 20, sp[0], sp[1], sp[0], 20}, shade(glow, 1.3f));
    }
    outlineCell(c, Line);
    return c;
}

// Kind 44: a wall turret 32 x 16; frames 1-3 aim high, level and low, 0 and
// 4 are shut.
Canvas turret(int frame) {
    Canvas c = blank(32, 16);
    fillEllipse(c, 20, 9, 9, 6, SteelDark);
    fillEllipse(c, 20, 8, 7, 4.5f, Steel);
    fillRect(c, 14, 13, 30, 16, SteelDark);
    if (frame >= 1 && frame <= 3) {
        const float tip = frame == 1 ? 3 : frame == 2 ? 8 : 13;
        fillPolygon(c, {14, 6.5f, 14, 10.5f, 2, tip + 1.5f, 2, tip - 1.5f}, SteelLight);
        c.set(2, int(tip), Ember);
        c.set(21, 7, hex(0xff5a3a));
    } else {
        fillRect(c, 11, 7, 14, 11, SteelDark);
        c.set(21, 7, hex(0x5a3a3a));
    }
    outlineCell(c, Line);
    return c;
}

// ---- Guest creatures ---------------------------------------------------------

// Kind 7: a horned hopper; 0 standing, 1 crouching, 2 leaping.
Canvas hornedHopper(int frame) {
    Canvas c = blank(16, 16);
    const Rgb body = hex(0xc05a8a), light = hex(0xf0a0c8);
    const float sy = frame == 1 ? 0.8f : frame == 2 ? 1.15f : 1;
    const float cy = frame == 1 ? 11 : frame == 2 ? 8 : 10;
    fillEllipse(c, 8, cy, 5.5f / sy, 4.5f * sy, body);
    fillEllipse(c, 7, cy - 1.5f, 2.5f, 1.5f, light);
    fillPolygon(c, {5, cy - 3, 3, cy - 8, 7, cy - 4}, hex(0xf6e8c8));
    fillPolygon(c, {10, cy - 4, 13, cy - 8, 12, cy - 3}, hex(0xf6e8c8));
    fillCircle(c, 5.5f, cy, 1.3f, Eye);
    c.set(5, int(cy), Line);
    if (frame != 2) {
        fillRect(c, 4, 14, 7, 16, body);
        fillRect(c, 9, 14, 12, 16, body);
    } else {
        fillRect(c, 5, 12, 7, 15, body);
        fillRect(c, 10, 12, 12, 15, body);
    }
    outlineCell(c, Line);
    return c;
}

// Kind 35: an armoured guard 24 x 32 with a halberd; 0 standing, 1 the
// same, 2 on its knees, 3 fallen.
Canvas guard(int frame) {
    Canvas c = blank(24, 32);
    const Rgb armour = hex(0x8a98b0), dark = hex(0x4a5068), plume = hex(0xc03a3a);
    if (frame <= 1) {
        line(c, 3, 2, 3, 31, WoodDark);
        fillPolygon(c, {3, 0, 6, 4, 3, 7, 1, 4}, SteelLight);
        fillRect(c, 7, 12, 18, 24, armour);
        fillRect(c, 8, 24, 11, 32, dark);
        fillRect(c, 14, 24, 17, 32, dark);
        fillCircle(c, 12.5f, 8, 4.5f, armour);
        fillRect(c, 9, 7, 16, 9, Line);
        fillRect(c, 11, 1, 14, 4, plume);
        fillRect(c, 4, 15, 8, 17, armour);
    } else if (frame == 2) {
        fillRect(c, 6, 18, 18, 27, armour);
        fillRect(c, 5, 27, 19, 32, dark);
        fillCircle(c, 12, 15, 4.5f, armour);
        fillRect(c, 8, 14, 15, 16, Line);
        fillRect(c, 10, 8, 13, 11, plume);
        line(c, 1, 31, 10, 22, WoodDark);
    } else {
        fillRect(c, 2, 25, 20, 31, armour);
        fillCircle(c, 20, 27, 4, armour);
        fillRect(c, 19, 26, 21, 29, Line);
        fillRect(c, 22, 23, 24, 26, plume);
        line(c, 0, 31, 16, 31, WoodDark);
    }
    outlineCell(c, Line);
    return c;
}

}  // namespace

void drawSymbolCatalogue(Canvas& s) {
    for (int f = 0; f < 3; ++f)
        place(s, chest(f), 480 + 32 * f, 0);
    place(s, refill(false), 576, 0);
    place(s, refill(true), 608, 0);
    for (int f = 0; f < 8; ++f)
        place(s, savePoint(f), 192 + 32 * f, 32);
    place(s, door(false), 384, 224);
    place(s, door(true), 448, 32);
    // The screen: its dark picture drawn low (rows 64-112 show it on the
    // floor), its flickering frames in rows 80 and 128.
    place(s, monitor(false), 576, 80);
    place(s, monitor(true), 576, 128);
    place(s, openChest(), 448, 80);
    place(s, teleporter(false), 480, 32);
    place(s, teleporter(true), 496, 304);
    for (int f = 0; f < 8; ++f)
        place(s, lightStrip(f), 528, 32 + 8 * f);
    for (int f = 0; f < 2; ++f)
        place(s, lift(f), 512, 128 + 32 * f);
    for (int f = 0; f < 2; ++f)
        place(s, candle(f), 64 + 32 * f, 192);
    place(s, sign(false), 384, 96);
    place(s, sign(true), 384, 368);
    place(s, fern(), 384, 128);
    place(s, crate(), 416, 128);
    for (int f = 0; f < 4; ++f)
        place(s, hearth(f), 256 + 32 * f, 128);
    place(s, board(false), 256, 160);
    place(s, board(true), 336, 160);
}

void drawStageCatalogue(const std::string& path, Canvas& s) {
    auto crawlers = [&](Rgb shell) {
        for (int dir = 0; dir < 2; ++dir)
            for (int f = 0; f < 3; ++f)
                place(s, crawler(f, shell), 256 + 16 * f, 160 + 16 * dir, dir == 1);
    };
    auto moths = [&](Rgb wing) {
        for (int dir = 0; dir < 2; ++dir)
            for (int f = 0; f < 2; ++f)
                place(s, moth(f, wing), 320 + 32 * f, 160 + 32 * dir, dir == 1);
    };
    auto leapers = [&](int size, int rowBase, Rgb body, Rgb belly) {
        for (int dir = 0; dir < 2; ++dir)
            for (int f = 0; f < 6; ++f)
                place(s, leaper(size / 2, f, body, belly), size * f, rowBase + size * dir, dir == 1);
    };
    auto travellers = [&]() {
        place(s, traveller(2), 0, 64);
        place(s, traveller(0), 96, 0);
        place(s, traveller(1), 128, 0);
    };
    const auto is = [&](const char* name) { return path == std::string("data/npc/Npc") + name + ".png"; };
    if (is("Foundry")) {
        crawlers(hex(0xc07a3a));
        moths(hex(0xc08a5a));
        for (int dir = 0; dir < 2; ++dir)
            for (int f = 0; f < 5; ++f)
                place(s, turret(f), 320 + 64 * f, 96 + 32 * dir, dir == 1);
    } else if (is("Garden")) {
        leapers(64, 0, hex(0x4a8a6a), hex(0xc0e8a0));
        leapers(32, 128, hex(0x9a9a3a), hex(0xf0f0b0));
    } else if (is("Town")) {
        travellers();
    } else if (is("Harbour")) {
        place(s, crystals(hex(0x8ad0f0)), 192, 128);
    } else if (is("Guest")) {
        for (int dir = 0; dir < 2; ++dir) {
            for (int f = 0; f < 3; ++f)
                place(s, hornedHopper(f), 512 + 32 * f, 416 + 32 * dir, dir == 1);
            for (int f = 0; f < 4; ++f)
                place(s, diver(f, hex(0x6a8a3a)), 64 + 32 * f, 160 + 32 * dir, dir == 1);
            for (int f = 0; f < 4; ++f)
                place(s, guard(f), 48 * f, 256 + 64 * dir, dir == 1);
        }
    }
}
