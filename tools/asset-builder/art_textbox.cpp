// data/TextBox.png: the message-box frame in three slices, the HUD parts and
// the parts of the title screen's profile panel.
#include "art_common.h"

namespace {

// A rounded brass-rimmed box of any size, from which the slices are cut.
Canvas messageFrame(int w, int h) {
    Canvas c(w, h);
    brassPanel(c, 0, 0, w, h, Ink::Navy);
    // A second, inner hairline; the rim's corners rounded off.
    frameRect(c, 6, 6, w - 6, h - 6, hex(0x26305a));
    for (int dx : {1, w - 2})
        for (int dy : {1, h - 2})
            c.set(dx, dy, Ink::Outline);
    // Rivets in the four corners of the rim.
    for (int rx : {3, w - 4})
        for (int ry : {3, h - 4})
            c.set(rx, ry, Ink::BrassLight);
    return c;
}

void drawMessageSlices(Canvas& c) {
    Canvas box = messageFrame(488, 128);
    blit(c, box, 0, 0, 488, 16, 0, 0, false);     // top edge
    blit(c, box, 0, 56, 488, 16, 0, 16, false);   // middle, repeated by the box
    blit(c, box, 0, 112, 488, 16, 0, 32, false);  // bottom edge
}

// A horizontal bar 10 pixels high at (x, y): outline, fill shaded top to
// bottom; open on the right when open is set (the filled part of a bar).
void bar(Canvas& c, int x, int y, int w, Rgb light, Rgb mid, Rgb dark, bool open) {
    fillRect(c, x, y, x + w, y + 10, Ink::Outline);
    int right = open ? x + w : x + w - 1;
    fillRect(c, x + 1, y + 1, right, y + 3, light);
    fillRect(c, x + 1, y + 3, right, y + 7, mid);
    fillRect(c, x + 1, y + 7, right, y + 9, dark);
}

void drawProfileParts(Canvas& c, const BuildContext& ctx) {
    // Filled life bar (drawn over the empty one, cut at the life fraction).
    bar(c, 0, 51, 78, hex(0xff8a6a), hex(0xd8443a), hex(0x8e2430), true);
    // Empty life bar: 79 wide so that a full fill leaves its right rim.
    bar(c, 48, 83, 79, hex(0x2c2440), hex(0x221c34), hex(0x1a1528), false);
    putSprite(c, ctx, "icon.heart", 112, 96);
    // "No profile": an empty envelope, dashed.
    for (int x = 290; x < 350; ++x)
        for (int y : {162, 189})
            if ((x / 3) % 2 == 0)
                c.set(x, y, Ink::Slate);
    for (int y = 162; y < 190; ++y)
        for (int x : {290, 349})
            if ((y / 3) % 2 == 0)
                c.set(x, y, Ink::Slate);
    int tw = tinyTextWidth("EMPTY", 2);
    drawTinyText(c, ctx, "EMPTY", 320 - tw / 2, 171, hex(0x8a94b8), 2);
    // The icon row: one emblem per place in the story.
    for (int b = 0; b < 16; ++b)
        putSprite(c, ctx, "area." + std::to_string(b), 32 * b, 288);
}

void drawHudFrame(Canvas& c, const BuildContext& ctx) {
    const int ox = 0, oy = 112;
    // The long plate that carries the life bar and the level marks.
    brassPanel(c, ox + 24, oy + 6, ox + 146, oy + 32, Ink::Night);
    // The porthole on the left with the courier's lantern in it.
    fillCircle(c, ox + 20, oy + 20, 19.5f, Ink::Outline);
    fillCircle(c, ox + 20, oy + 20, 18.5f, Ink::BrassDark);
    fillCircle(c, ox + 19.5f, oy + 19.5f, 17.5f, Ink::Brass);
    fillCircle(c, ox + 19, oy + 19, 16.0f, Ink::BrassLight);
    fillCircle(c, ox + 20, oy + 20, 15.5f, Ink::Brass);
    fillCircle(c, ox + 20, oy + 20, 13.5f, Ink::Outline);
    fillCircle(c, ox + 20, oy + 20, 12.5f, Ink::Navy);
    fillCircle(c, ox + 17, oy + 17, 7.0f, Ink::NavyLight);
    putSprite(c, ctx, "icon.lantern", ox + 12, oy + 11);
    // Life trough under the life bar (bar at 51, 13, 85 x 4).
    sunkenSlot(c, ox + 50, oy + 12, ox + 137, oy + 18, hex(0x120f1f));
    drawTinyText(c, ctx, "LV", ox + 42, oy + 22, Ink::BrassLight);
    // Life bar: grows rightwards, so its bright leading edge is on the right.
    fillRect(c, 0, 152, 85, 153, hex(0xff9a7a));
    fillRect(c, 0, 153, 85, 155, hex(0xe04a3c));
    fillRect(c, 0, 155, 85, 156, hex(0x9a2632));
    fillRect(c, 84, 152, 85, 156, hex(0xffd8c0));
    // Level marks: three amber pips.
    fillRect(c, 0, 160, 3, 161, Ink::BrassLight);
    fillRect(c, 0, 161, 3, 164, Ink::Amber);
}

void drawPlates(Canvas& c, const BuildContext& ctx) {
    // Life-number plate: a heart, then room for the number at x 16.
    brassPanel(c, 86, 152, 119, 167, Ink::Night);
    putSprite(c, ctx, "icon.heart_small", 90, 156, 1);
    // Ammunition plate: "ammo / max" in the built-in font.
    brassPanel(c, 120, 152, 168, 167, Ink::Night);
}

}  // namespace

Canvas buildTextBox(const BuildContext& ctx) {
    Canvas c(512, 320);
    drawMessageSlices(c);
    drawProfileParts(c, ctx);
    drawHudFrame(c, ctx);
    drawPlates(c, ctx);
    return c;
}
