// data/Title.png: the harbour town in its sea cliff at dusk with the dark
// lighthouse, the logo and menu, plus the hidden parts the title screen cuts
// out of the picture: the cursor at (448, 0) and the profile panel at
// (480, 0).
//
// On screen the top-right corner (480, 0)-(640, 128) shows a copy of the
// picture's own (148, 206)-(308, 334), and (448, 0)-(480, 32) a copy of
// (0, 0)-(32, 32). The sky is therefore a diagonal gradient whose colour
// lines run along the vector (332, -206) between those two places, the
// middle patch holds nothing but sky, and the top-left corner nothing but
// sky, so that the copies continue their surroundings.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "art_common.h"
#include "text_render.h"

namespace {

const int Horizon = 338;
// The sky patch that is copied to the top-right corner.
const int PatchL = 148, PatchT = 206, PatchR = 308, PatchB = 334;

Rgb ramp(const std::vector<std::pair<float, Rgb>>& stops, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    for (size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].first) {
            float u = (t - stops[i - 1].first) / (stops[i].first - stops[i - 1].first);
            return mix(stops[i - 1].second, stops[i].second, u);
        }
    return stops.back().second;
}

// Position along the sky gradient: constant along (332, -206), and flat
// night blue over the whole upper left, so that the top-left corner and the
// sky at (448, 0) are the same colour.
float skyT(float x, float y) {
    const float v0 = 206.0f * 480 + 332.0f * 36, v1 = 206.0f * 640 + 332.0f * Horizon;
    float t = std::max(0.0f, (206.0f * x + 332.0f * y - v0) / (v1 - v0));
    return t * t * (1.6f - 0.6f * t);
}

Rgb skyColour(float t) {
    static const std::vector<std::pair<float, Rgb>> stops = {
        {0.00f, hex(0x121639)}, {0.18f, hex(0x202358)}, {0.38f, hex(0x3b2d68)},
        {0.58f, hex(0x6c3b72)}, {0.76f, hex(0xb4536a)}, {0.90f, hex(0xe6844e)},
        {1.00f, hex(0xf7bf6a)}};
    return ramp(stops, t);
}

void drawSky(Canvas& c) {
    for (int y = 0; y < Horizon; ++y)
        for (int x = 0; x < c.w; ++x) {
            Rgb col = skyColour(skyT(x + 0.5f, y + 0.5f));
            // The glow where the sun has just set, low on the right.
            float d = std::hypot((x - 600.0f) / 1.6f, y - float(Horizon));
            if (d < 150)
                col = mix(col, hex(0xffd27a), 0.55f * std::pow(1 - d / 150, 2.0f));
            c.set(x, y, col);
        }
}

void drawStars(Canvas& c) {
    for (int y = 0; y < 300; y += 2)
        for (int x = 0; x < c.w; x += 2) {
            if (x < 40 && y < 40)
                continue;  // the top-left corner stays plain sky
            float t = skyT(float(x), float(y));
            if (t > 0.45f || hashUnit(x, y, 7) > 0.010f)
                continue;
            float bright = 0.35f + 0.65f * hashUnit(x, y, 8) * (1 - t / 0.45f);
            Rgb star = mix(c.get(x, y), hex(0xfff4dc), bright);
            fillRect(c, x, y, x + 2, y + 2, star);
            if (bright > 0.8f) {
                Rgb halo = mix(c.get(x - 2, y), star, 0.4f);
                fillRect(c, x - 2, y, x, y + 2, halo);
                fillRect(c, x + 2, y, x + 4, y + 2, halo);
                fillRect(c, x, y - 2, x + 2, y, halo);
                fillRect(c, x, y + 2, x + 2, y + 4, halo);
            }
        }
}

void drawMoon(Canvas& c) {
    const float cx = 412, cy = 64, r = 16;
    for (int y = int(cy - r - 8); y < cy + r + 8; ++y)
        for (int x = int(cx - r - 8); x < cx + r + 8; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            float d2 = std::hypot(x + 0.5f - (cx + 7), y + 0.5f - (cy - 4));
            if (d < r && d2 > r * 0.9f)
                c.set(x, y, d2 < r * 0.9f + 2 ? hex(0xf6dfae) : hex(0xfff2d2));
            else if (d < r + 6)
                c.blend(x, y, hex(0xb8a8d8), 0.10f * (1 - (d - r) / 6));
        }
}

// Long thin clouds lit from below, right of the sky patch.
void drawClouds(Canvas& c) {
    struct Wisp { float x, y, len; };
    const Wisp wisps[] = {{330, 268, 120}, {380, 292, 90}, {318, 312, 70}, {420, 226, 70}};
    for (const auto& w : wisps)
        for (int y = int(w.y - 4); y < w.y + 4; ++y)
            for (int x = int(w.x); x < w.x + w.len; ++x) {
                float u = (x - w.x) / w.len;
                float thick = 3.5f * std::sin(u * 3.14159f);
                float dy = y + 0.5f - w.y;
                if (std::fabs(dy) > thick)
                    continue;
                Rgb base = c.get(x, y);
                Rgb lit = dy > 0 ? hex(0xf2a070) : hex(0x7a4a80);
                c.set(x, y, mix(base, lit, 0.55f));
            }
}

void drawSea(Canvas& c) {
    for (int y = Horizon; y < c.h; ++y) {
        float depth = float(y - Horizon) / float(c.h - Horizon);
        Rgb base = mix(hex(0x3a3466), hex(0x101632), std::pow(depth, 0.7f));
        for (int x = 0; x < c.w; ++x) {
            Rgb col = base;
            // Reflection of the glowing sky under the sunset.
            float glow = std::max(0.0f, 1 - std::fabs(x - 590.0f) / (90 + 120 * depth));
            float ripple = valueNoise(x / (18.0f + 30 * depth), y / 2.0f, 11);
            if (ripple > 0.55f)
                col = mix(col, hex(0xf4b060), glow * (ripple - 0.55f) * 2.2f);
            // Small sky-coloured ripples everywhere.
            if (hashUnit(x / 6, y, 12) > 0.93f)
                col = mix(col, hex(0x6a5a9a), 0.5f * (1 - depth));
            c.set(x, y, col);
        }
    }
    // The bright line of the horizon.
    for (int x = 0; x < c.w; ++x)
        c.set(x, Horizon, mix(c.get(x, Horizon - 1), hex(0xffd898), 0.35f));
}

// A far island on the horizon, right of the sky patch.
void drawFarIsland(Canvas& c) {
    Rgb far = hex(0x4a2f5e);
    fillPolygon(c, {316, float(Horizon), 336, 326, 360, 320, 392, 324, 420, 318, 446, 326, 470,
                    float(Horizon)},
                far);
}

void drawLighthouse(Canvas& c) {
    const Rgb rock = hex(0x1a1428), rockLit = hex(0x3b2440), body = hex(0x241c36),
              bodyLit = hex(0x3a2c4c), band = hex(0x18122a);
    fillPolygon(c, {478, 352, 496, 322, 520, 306, 566, 302, 594, 314, 616, 330, 632, 352}, rock);
    for (int x = 500; x < 600; x += 7)
        line(c, x, 312 + (x * 7) % 9, x + 5, 310 + (x * 7) % 9, rockLit);
    // Tapering tower, lamp room, gallery and roof.
    fillPolygon(c, {532, 306, 538, 188, 562, 188, 568, 306}, body);
    fillPolygon(c, {558, 188, 562, 188, 568, 306, 562, 306}, bodyLit);
    for (int y : {214, 246, 278})
        fillRect(c, 533 + (306 - y) / 20, y, 567 - (306 - y) / 20, y + 8, band);
    fillRect(c, 544, 228, 550, 236, hex(0x0c0a16));  // a dark window
    fillRect(c, 530, 182, 570, 188, band);            // gallery
    for (int x = 531; x < 570; x += 4)
        fillRect(c, x, 174, x + 1, 182, band);
    fillRect(c, 530, 174, 570, 175, band);
    fillRect(c, 538, 160, 562, 182, hex(0x1c1830));  // the unlit lamp room
    for (int x = 541; x < 560; x += 6)
        fillRect(c, x, 162, x + 4, 180, hex(0x2e2a48));
    fillRect(c, 541, 163, 543, 178, hex(0x5a4a70));  // a last glint on the glass
    fillPolygon(c, {534, 160, 550, 146, 566, 160}, body);
    fillRect(c, 549, 140, 551, 147, body);
    // Its broken reflection under the rock, and two gulls heading home.
    for (int y = 354; y < 430; y += 3) {
        int sway = int(3 * std::sin(y * 0.7f));
        int half = 18 - (y - 354) / 8;
        fillRect(c, 550 - half + sway, y, 550 + half + sway, y + 2, hex(0x141024));
    }
    for (auto [gx, gy] : {std::pair{468, 206}, std::pair{488, 196}}) {
        line(c, gx - 5, gy - 2, gx, gy + 1, hex(0x1a1428));
        line(c, gx, gy + 1, gx + 5, gy - 2, hex(0x1a1428));
    }
}

void windowGlow(Canvas& c, int cx, int cy);

// One house: wall, gabled roof, lit windows; base is the ground line.
void house(Canvas& c, int x, int base, int w, int h, Rgb wall, Rgb roof, int seed) {
    Rgb dark = shade(wall, 0.7f);
    fillRect(c, x - 1, base - h - 1, x + w + 1, base, Ink::Outline);
    fillRect(c, x, base - h, x + w, base, wall);
    fillRect(c, x + w - 3, base - h, x + w, base, dark);
    fillPolygon(c, {float(x - 4), float(base - h), float(x + w / 2.0f), float(base - h - w / 2 - 4),
                    float(x + w + 4), float(base - h)},
                Ink::Outline);
    fillPolygon(c, {float(x - 2), float(base - h - 1), float(x + w / 2.0f), float(base - h - w / 2 - 2),
                    float(x + w + 2), float(base - h - 1)},
                roof);
    if (seed % 3 != 1) {
        int chx = x + w - 8, top = base - h - w / 4 - 6;
        fillRect(c, chx - 1, top - 1, chx + 5, base - h, Ink::Outline);
        fillRect(c, chx, top, chx + 4, base - h, shade(roof, 0.8f));
        fillRect(c, chx - 1, top - 2, chx + 5, top, Ink::Outline);
    }
    for (int wy = base - h + 6; wy + 8 < base - 2; wy += 14)
        for (int wx = x + 4; wx + 6 <= x + w - 4; wx += 12) {
            bool lit = hashUnit(wx, wy, seed) > 0.3f;
            if (lit)
                windowGlow(c, wx + 3, wy + 4);
            fillRect(c, wx - 1, wy - 1, wx + 7, wy + 9, Ink::Outline);
            fillRect(c, wx, wy, wx + 6, wy + 8, lit ? hex(0xf6b452) : hex(0x2a2440));
            if (lit) {
                fillRect(c, wx, wy, wx + 6, wy + 2, hex(0xffe09a));
                fillRect(c, wx + 2, wy, wx + 4, wy + 8, hex(0xb06a30));
            }
        }
}

// A rock shelf that a row of houses stands on.
void ledge(Canvas& c, int x0, int x1, int y) {
    fillRect(c, x0, y, x1, y + 6, Ink::Outline);
    fillRect(c, x0, y, x1 - 1, y + 2, hex(0x5a4660));
    fillRect(c, x0, y + 2, x1 - 1, y + 5, hex(0x35283f));
}

// Layered rock of the cliff: strata in four tones with short cracks, each
// crack lit on its upper edge, and the rim caught by the sunset.
void cliffRock(Canvas& c, const std::vector<float>& outline) {
    const Rgb base = hex(0x211a32);
    const Rgb tones[4] = {hex(0x161025), hex(0x1d1630), hex(0x261d3a), hex(0x30254a)};
    Canvas shape(c.w, c.h);
    fillPolygon(shape, outline, base);
    auto inRock = [&](int x, int y) { return shape.get(x, y) == base; };
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < PatchL; ++x) {
            if (!inRock(x, y))
                continue;
            float n = 0.65f * valueNoise(x / 26.0f, y / 5.0f, 21) + 0.35f * valueNoise(x / 7.0f, y / 7.0f, 22);
            c.set(x, y, tones[std::clamp(int(n * 4.4f) - 0, 0, 3)]);
        }
    for (int k = 0; k < 140; ++k) {
        int x = int(hashUnit(k, 1, 23) * PatchL), y = 90 + int(hashUnit(k, 2, 23) * 300);
        int len = 5 + int(hashUnit(k, 3, 23) * 12);
        for (int i = 0; i < len; ++i)
            if (inRock(x + i, y) && inRock(x + i, y - 1)) {
                c.set(x + i, y, hex(0x0f0a1a));
                c.set(x + i, y - 1, hex(0x3a2d52));
            }
    }
    for (int y = 0; y < c.h; ++y)
        for (int x = PatchL - 1; x > 0; --x)
            if (inRock(x, y)) {
                c.set(x, y, hex(0x7a4262));
                c.set(x - 1, y, hex(0x4a3050));
                break;
            }
    // Grass and a railing along the cliff top.
    for (int x = 0; x < PatchL; ++x)
        for (int y = 80; y < 200; ++y)
            if (inRock(x, y)) {
                c.set(x, y, hex(0x2e4a3a));
                c.set(x, y + 1, hex(0x22382e));
                break;
            }
}

// Warm light spilling from a lit window onto the wall and rock around it.
void windowGlow(Canvas& c, int cx, int cy) {
    for (int y = cy - 14; y <= cy + 14; ++y)
        for (int x = cx - 14; x <= cx + 14; ++x) {
            float d = std::hypot(float(x - cx), float(y - cy) * 1.2f);
            if (d < 14 && x < PatchL - 2)
                c.blend(x, y, hex(0xf0a050), 0.3f * (1 - d / 14));
        }
}

void drawCliffTown(Canvas& c) {
    cliffRock(c, {0, 96, 26, 92, 52, 100, 78, 112, 102, 132, 124, 152, 136, 176, 142, 200, 145,
                  240, 145, 300, 144, 336, 150, 360, 150, 390, 0, 390});
    const Rgb walls[] = {hex(0x6a5a78), hex(0x5a4e70), hex(0x7a6070), hex(0x4e5a7a)};
    const Rgb roofs[] = {hex(0x8a3a3a), hex(0x3a4a7a), hex(0x7a4a2a), hex(0x5a3a5a)};
    struct H { int x, base, w, h; };
    // Upper terrace, middle terrace, and the houses down on the quay.
    const H houses[] = {{4, 146, 24, 24}, {34, 146, 20, 18}, {60, 146, 26, 28},
                        {2, 226, 28, 32}, {36, 226, 24, 24}, {66, 226, 30, 36},
                        {102, 226, 28, 26}, {4, 384, 30, 44}, {40, 384, 26, 34},
                        {100, 384, 40, 48}};
    ledge(c, 0, 96, 146);
    ledge(c, 0, 138, 226);
    int i = 0;
    for (const auto& h : houses) {
        house(c, h.x, h.base, h.w, h.h, walls[i % 4], roofs[(i * 3) % 4], 40 + i);
        ++i;
    }
    // A stair cut into the rock between the terraces, and a few dim windows.
    for (int k = 0; k < 9; ++k)
        fillRect(c, 100 - 4 * k, 148 + 8 * k, 112 - 4 * k, 150 + 8 * k, hex(0x4a3a58));
    for (int k = 0; k < 11; ++k)
        fillRect(c, 8 + 4 * k, 314 - 8 * k + 40, 20 + 4 * k, 316 - 8 * k + 40, hex(0x3a2e4c));
}

void drawQuayWall(Canvas& c) {
    // A lit top edge, then a wall of stone blocks down to the water.
    fillRect(c, 0, 384, 232, 432, Ink::Outline);
    fillRect(c, 0, 385, 230, 388, hex(0x8a6a7a));
    fillRect(c, 0, 388, 230, 431, hex(0x3e3452));
    for (int row = 0; row < 4; ++row) {
        int y = 390 + row * 10;
        fillRect(c, 0, y + 8, 230, y + 9, hex(0x241c34));
        for (int x = (row % 2) * 12; x < 230; x += 24)
            fillRect(c, x, y, x + 1, y + 8, hex(0x241c34));
    }
    fillRect(c, 0, 388, 230, 389, hex(0x5a4a66));
    for (int x : {52, 140, 200}) {
        fillRect(c, x, 374, x + 8, 385, Ink::Outline);
        fillRect(c, x + 1, 375, x + 7, 385, hex(0x4a3e5a));
        fillRect(c, x + 1, 375, x + 7, 376, hex(0x8a6a7a));
    }
    // The wall's dark reflection in the water below it.
    for (int y = 432; y < c.h; ++y)
        for (int x = 0; x < 232; ++x)
            if (hashUnit(x / 5, y, 31) > 0.35f)
                c.set(x, y, mix(c.get(x, y), hex(0x0e0b1c), 0.7f));
}

void drawBoatAndLamp(Canvas& c) {
    fillPolygon(c, {236, 420, 330, 420, 318, 438, 248, 438}, Ink::Outline);
    fillPolygon(c, {240, 422, 326, 422, 316, 436, 250, 436}, hex(0x7a3a30));
    fillRect(c, 240, 422, 326, 424, hex(0xc0704a));
    fillRect(c, 282, 376, 284, 422, Ink::Outline);
    fillPolygon(c, {285, 380, 312, 414, 285, 414}, hex(0xd8c8a8));
    fillPolygon(c, {285, 380, 292, 414, 285, 414}, hex(0xb8a088));
    for (int y = 442; y < 470; y += 4)
        fillRect(c, 246 + (y * 5) % 9, y, 318 - (y * 3) % 11, y + 2, hex(0x2a1c30));
    // A lamp-post on the quay with its warm reflection.
    fillRect(c, 168, 352, 171, 385, Ink::Outline);
    fillRect(c, 164, 350, 176, 352, Ink::Outline);
    fillCircle(c, 169.5f, 344, 7, hex(0x9a5a30));
    fillCircle(c, 169.5f, 344, 5, hex(0xffd27a));
    fillCircle(c, 169.5f, 343, 2, hex(0xfff6d8));
    for (int y = 436; y < 476; y += 4)
        fillRect(c, 164 + (y * 13) % 5, y, 176 - (y * 7) % 5, y + 2, hex(0xb07040));
}

void drawLogo(Canvas& c) {
    TextMask top = renderText(SerifBoldFont, 26, "Rust and", false);
    TextMask main = renderText(SerifBoldFont, 56, "Reverie", false);
    int x = 60;
    stampOutline(c, top, x + 2, 26 + 2, Ink::Outline, 1, 2);
    stampOutlinedText(c, top, x, 26, hex(0xe8a060), Ink::Outline);
    stampOutline(c, main, x + 30 + 3, 52 + 3, Ink::Outline, 1, 3);
    stampOutline(c, main, x + 30, 52, hex(0x3a1f22), 1, 2);
    stampText(c, main, x + 30, 52, hex(0xf6e2b4));
    // Warm lower half of the big letters.
    for (int y = 0; y < main.h; ++y)
        for (int mx = 0; mx < main.w; ++mx)
            if (main.at(mx, y) > 0.5f && y > main.baseline - 18)
                c.set(x + 30 + mx, 52 + y, mix(hex(0xf6e2b4), hex(0xe89a50), (y - main.baseline + 18) / 18.0f));
}

void drawMenu(Canvas& c) {
    const char* items[] = {"New Game", "Load Game"};
    for (int i = 0; i < 2; ++i) {
        TextMask m = renderText(CondensedBoldFont, 17, items[i], false);
        int x = 48, y = 256 + 40 * i - m.h / 2;
        int ink = 0;
        for (int mx = 0; mx < m.w; ++mx)
            for (int my = 0; my < m.h; ++my)
                if (m.at(mx, my) > 0)
                    ink = mx;
        // The outline reaches three pixels beyond the ink.
        if (x + ink + 3 >= PatchL)
            throw std::runtime_error("title menu text runs into the sky patch at x " + std::to_string(x + ink + 3));
        stampOutline(c, m, x + 1, y + 1, Ink::Outline, 1, 2);
        stampOutlinedText(c, m, x, y, Ink::Cream, Ink::Outline);
    }
}

void drawCursor(Canvas& c, const BuildContext& ctx) {
    fillRect(c, 448, 0, 480, 32, MaskRgb);
    putSprite(c, ctx, "title.cursor", 448, 0);
}

void drawProfilePanel(Canvas& c) {
    fillRect(c, 480, 0, 640, 128, MaskRgb);
    brassPanel(c, 480, 0, 640, 128, Ink::Navy);
    for (int i = 0; i < 3; ++i) {
        int top = 10 + 38 * i;
        fillRect(c, 484, top + 2, 636, top + 30, Ink::NavyLight);
        fillRect(c, 484, top + 2, 636, top + 3, Ink::Slate);
        TextMask m = renderText(SansBoldFont, 16, "File " + std::to_string(i + 1), false);
        stampOutlinedText(c, m, 480 + 50, top + 16 - m.h / 2, Ink::Cream, Ink::Outline);
    }
}

}  // namespace

// The copies that cover the top-right corner on screen only look whole if
// their sources hold nothing but sky.
void checkSkyOnly(const Canvas& c, const Canvas& sky, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (c.get(x, y) != sky.get(x, y))
                throw std::runtime_error("title: scenery at (" + std::to_string(x) + ", " +
                                         std::to_string(y) + ") inside a copied sky patch");
}

Canvas buildTitle(const BuildContext& ctx) {
    Canvas c(640, 480);
    drawSky(c);
    drawStars(c);
    Canvas sky = c;
    drawMoon(c);
    drawClouds(c);
    drawSea(c);
    drawFarIsland(c);
    drawLighthouse(c);
    drawCliffTown(c);
    drawQuayWall(c);
    drawBoatAndLamp(c);
    drawLogo(c);
    drawMenu(c);
    checkSkyOnly(c, sky, PatchL, PatchT, PatchR, PatchB);
    checkSkyOnly(c, sky, 0, 0, 32, 32);
    drawCursor(c, ctx);
    drawProfilePanel(c);
    return c;
}
