// The smaller procedural pictures: the loading screen, the fade wipe, the
// stage thumbnails, the particles, the faces and the experience drops.
#include <cmath>
#include <stdexcept>

#include "art_catalogue.h"
#include "art_common.h"
#include "text_render.h"

Canvas buildLoading(const BuildContext& ctx) {
    Canvas c(160, 60, hex(0x000000));
    putSprite(c, ctx, "icon.lantern", 14, 18);
    TextMask m = renderText(SansBoldFont, 16, "Loading...", false);
    stampText(c, m, 42, 30 - m.h / 2, Ink::Cream);
    fillRect(c, 42, 40, 146, 41, Ink::BrassDark);
    fillRect(c, 42, 40, 94, 41, Ink::Brass);
    return c;
}

// Sixteen 32 x 32 frames of a diamond wipe, from a dot to a full cell.
Canvas buildFade(const BuildContext&) {
    Canvas c(512, 64);
    for (int f = 0; f < 16; ++f)
        for (int row = 0; row < 2; ++row) {
            float r = (f + 1) * 16.0f / 15.0f;  // reaches the corners at the end
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    float d = std::fabs(x + 0.5f - 16) + std::fabs(y + 0.5f - 16);
                    bool in = row == 0 ? d <= r * 2 : d > 32 - r * 2;
                    if (in)
                        c.set(32 * f + x, 32 * row + y, hex(0x0c0f22));
                }
        }
    return c;
}

// A 64 x 48 thumbnail for each of the sixteen stages: its sky or rock
// colours and its emblem.
Canvas buildStageImage(const BuildContext& ctx) {
    struct Look { uint32_t top, bottom; };
    const Look looks[16] = {
        {0x1d2150, 0xe6844e}, {0x3a4a7a, 0xd8a060}, {0x202358, 0x6a7aa0}, {0x0e3a40, 0x2a8080},
        {0x2a1a14, 0xb0502a}, {0x5a9ad8, 0xc8e8a0}, {0x3a2a1a, 0x8a6a40}, {0x1a1030, 0x6a4aa0},
        {0x1a2030, 0x4a5a70}, {0x0e3a50, 0x3a90b0}, {0x3a2a1a, 0x7a5a3a}, {0x202040, 0x5a5a8a},
        {0x2a1030, 0x8a3a4a}, {0x102030, 0x2a6a5a}, {0x2a2040, 0x8a6a9a}, {0x3a2a24, 0xd89a5a}};
    Canvas c(512, 96);
    for (int s = 0; s < 16; ++s) {
        int x = 64 * (s % 8), y = 48 * (s / 8);
        verticalGradient(c, x + 1, y + 1, x + 63, y + 47, hex(looks[s].top), hex(looks[s].bottom));
        frameRect(c, x, y, x + 64, y + 48, Ink::Outline);
        putSprite(c, ctx, "area." + std::to_string(s), x + 16, y + 8);
    }
    return c;
}

// Particles in 16 x 16 cells (8 x 8 world pixels, drawn in world pixels and
// doubled): smoke puffs, embers, droplets and bubbles, four frames each, one
// kind per row.
Canvas buildParticle(const BuildContext&) {
    Canvas w(64, 32);
    for (int f = 0; f < 4; ++f) {
        float x = 8.0f * f + 4;
        fillCircle(w, x, 4, 1.2f + 0.8f * f, hex(0x5a5a70));
        fillCircle(w, x - 0.5f, 3.5f, 0.8f + 0.8f * f, f < 2 ? hex(0xb8bccc) : hex(0x8a8ea4));
        int ember = f < 3 ? 2 : 1;
        fillRect(w, int(x) - 1, 11, int(x) - 1 + ember, 11 + ember, f < 2 ? hex(0xffd27a) : hex(0xd8443a));
        if (f == 0)
            w.set(int(x) - 1, 11, hex(0xfff4dc));
        fillRect(w, int(x) - 1, 17 + f, int(x), 19 + f, hex(0x5aa0d0));
        w.set(int(x) - 1, 17 + f, hex(0xa8e0ff));
        fillCircle(w, x, 28 - f * 0.5f, 1.0f + 0.6f * f, hex(0x5aa0d0));
        if (f > 0)
            fillCircle(w, x, 28 - f * 0.5f, 0.4f + 0.6f * f, MaskRgb);
        w.set(int(x) - 1, int(27 - f * 0.5f - 0.6f * f), hex(0xe8f8ff));
    }
    Canvas c(128, 64);
    blitScaled(c, w, 0, 0, 2);
    return c;
}

namespace {

// A framed bust of a sprite: its top rows at three times the sheet scale.
void portrait(Canvas& c, const BuildContext& ctx, int x, int y, const std::string& sprite,
              const std::string& palette, Rgb back, int top = 1) {
    brassPanel(c, x, y, x + 48, y + 48, back);
    Canvas s = spriteCanvas(ctx.lib, sprite, palette);
    for (int py = 0; py < 40; ++py)
        for (int px = 0; px < 40; ++px) {
            Rgb p = s.get(px * 12 / 40 + 2, py * 12 / 40 + top);
            if (p != MaskRgb)
                c.set(x + 4 + px, y + 4 + py, p);
        }
}

}  // namespace

Canvas buildFace(const BuildContext& ctx) {
    Canvas c(288, 48);
    portrait(c, ctx, 0, 0, "courier.stand", "", hex(0x2c3862));
    portrait(c, ctx, 48, 0, "folk.stand", "folk_keeper", hex(0x3a2a4a));
    portrait(c, ctx, 96, 0, "folk.stand", "", hex(0x1e4a5a));
    portrait(c, ctx, 144, 0, "folk.stand", "folk_baker", hex(0x5a3a2a));
    portrait(c, ctx, 192, 0, "child.stand", "", hex(0x2a4a2a), 4);
    portrait(c, ctx, 240, 0, "courier.stand", "courier_grey", hex(0x2a1a3a));
    return c;
}

// Experience drops: a spinning piece of sea glass in six frames, small,
// medium and large in rows 0, 32 and 64; the symbol sprites follow below.
Canvas buildNpcSym(const BuildContext&) {
    Canvas c(640, 480);
    const Rgb glass[3] = {hex(0x8ae0d0), hex(0xf6d07a), hex(0xff9a7a)};
    for (int size = 0; size < 3; ++size) {
        float r = 2.5f + 1.5f * size;
        for (int f = 0; f < 6; ++f) {
            // Drawn in world pixels, then doubled like every sprite.
            Canvas cell(16, 16);
            float cx = 8, cy = 8;
            float w = std::max(0.6f, r * std::fabs(std::cos(f * 3.14159f / 6)));
            fillPolygon(cell, {cx - w - 1, cy, cx, cy - r - 1, cx + w + 1, cy, cx, cy + r + 1},
                        Ink::Outline);
            fillPolygon(cell, {cx - w, cy, cx, cy - r, cx + w, cy, cx, cy + r}, glass[size]);
            fillPolygon(cell, {cx - w, cy, cx, cy - r, cx, cy}, shade(glass[size], 1.4f));
            fillPolygon(cell, {cx, cy, cx + w, cy, cx, cy + r}, shade(glass[size], 0.75f));
            if (w > 1.5f)
                cell.set(int(cx - w / 2), int(cy - r / 3), hex(0xffffff));
            blitScaled(c, cell, 32 * f, 32 * size, 2);
        }
    }
    drawSymbolCatalogue(c);
    return c;
}
