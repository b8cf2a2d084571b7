// The stage backgrounds data/bk*.png. The fixed ones (the harbour at dusk,
// the view from the loft, the archive) are 640 x 480 pictures; the ones that
// scroll with the map or slowly behind it repeat without a seam in both
// directions, so every shape on them wraps around the picture's edges.
#include <algorithm>
#include <array>
#include <cmath>

#include "art_common.h"

namespace {

// Every periodic term below (cosine, sine) runs whole turns across the picture's width or height,
// so its value at one edge matches the other and the wrap stays seamless.
const float Pi = 3.14159265f;

// Value noise whose lattice wraps every `period` cells in x and y.
float wrapNoise(float x, float y, int periodX, int periodY, int seed) {
    // std::floor rather than truncation, so negative coordinates land in the cell below: x = -0.5
    // gives xi = -1 and u = 0.5.
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float u = x - xi, v = y - yi;
    // Smoothstep fade: 0 stays 0, 1 stays 1 and 0.5 stays 0.5, with zero slope at both ends so
    // cell borders show no crease.
    u = u * u * (3 - 2 * u);
    v = v * v * (3 - 2 * v);
    auto at = [&](int i, int j) {
        // Double modulo keeps a lattice index in [0, period) even when negative: i = -1 with
        // period 16 gives -1 % 16 = -1, then +16 and % 16 gives 15. This wrap is what makes the
        // noise repeat every period cells.
        return hashUnit(((i % periodX) + periodX) % periodX, ((j % periodY) + periodY) % periodY, seed);
    };
    float a = at(xi, yi), b = at(xi + 1, yi), c = at(xi, yi + 1), d = at(xi + 1, yi + 1);
    // Bilinear blend written out: u = v = 0 gives a, u = 1 and v = 0 gives b, and u = v = 1 gives
    // a + (b - a) + (c - a) + (a - b - c + d) = d. The result never leaves the range of the four
    // corners.
    return a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v;
}

// Noise over a w x h picture with `cells` lattice cells across, seamless.
float seamless(const Canvas& c, int x, int y, int cellsX, int cellsY, int seed) {
    // Pixel x = c.w would map to lattice x = cellsX, which wraps to 0, so the last column joins
    // the first. With w = 640 and 16 cells, a cell is 40 pixels and pixel 40 sits at lattice 1.0.
    return wrapNoise(float(x) * cellsX / c.w, float(y) * cellsY / c.h, cellsX, cellsY, seed);
}

// Piecewise-linear colour ramp. Stops must ascend by position, no two adjacent stops may share a
// position (the fraction would divide by zero), and there must be at least one stop. With duskSky,
// t = 0.35 falls between 0.25 and 0.45 and takes their colours half and half.
Rgb ramp(const std::vector<std::pair<float, Rgb>>& stops, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    for (size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].first)
            return mix(stops[i - 1].second, stops[i].second,
                       (t - stops[i - 1].first) / (stops[i].first - stops[i - 1].first));
    // Reached only when t lies past the last stop's position, or when there is a single stop.
    return stops.back().second;
}

// t runs from 0 at the top of the sky to 1 at the horizon; the stop table is built once and shared
// by every call.
Rgb duskSky(float t) {
    static const std::vector<std::pair<float, Rgb>> stops = {
        {0.00f, hex(0x121639)}, {0.25f, hex(0x202358)}, {0.45f, hex(0x3b2d68)},
        {0.65f, hex(0x6c3b72)}, {0.82f, hex(0xb4536a)}, {0.93f, hex(0xe6844e)},
        {1.00f, hex(0xf7bf6a)}};
    return ramp(stops, t);
}

// Wrapping set: a pixel written at (x, y) lands inside the picture.
void setWrapped(Canvas& c, int x, int y, Rgb col) {
    // Same double modulo as the noise lattice: x = -3 on a 512-wide canvas writes column 509.
    c.set(((x % c.w) + c.w) % c.w, ((y % c.h) + c.h) % c.h, col);
}

// Half-open rectangle in which every pixel wraps, so a rectangle crossing the right or bottom edge
// continues at the left or top.
void wrappedRect(Canvas& c, int x0, int y0, int x1, int y1, Rgb col) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            setWrapped(c, x, y, col);
}

// Stars sit on a 2-pixel grid as 2 x 2 blocks, like doubled sprite pixels. They blend with the
// pixel already there, so the sky must be drawn first.
void stars(Canvas& c, int yTop, int yBottom, float density, int seed) {
    for (int y = yTop; y < yBottom; y += 2)
        for (int x = 0; x < c.w; x += 2) {
            // Keeps only the grid points whose hash is at most density.
            if (hashUnit(x, y, seed) > density)
                continue;
            // fade is 1 at yTop and falls toward 0 at yBottom, so stars dim toward the horizon.
            // With yTop 0, yBottom 220 and y = 110, fade is 0.5 and the mix weight lies between
            // 0.3 and 0.65.
            float fade = 1 - float(y - yTop) / float(yBottom - yTop);
            Rgb s = mix(c.get(x, y), hex(0xfff4dc), 0.3f + 0.7f * fade * hashUnit(x, y, seed + 1));
            fillRect(c, x, y, x + 2, y + 2, s);
        }
}

// Sea from `horizon` down: dark water with light ripples and a glow under glowX.
void sea(Canvas& c, int horizon, float glowX) {
    for (int y = horizon; y < c.h; ++y) {
        // depth is 0 on the horizon row and approaches 1 at the bottom row.
        float depth = float(y - horizon) / float(c.h - horizon);
        // The 0.7 power darkens the water quickly just below the horizon: depth 0.5 already gives
        // a weight of about 0.62.
        Rgb base = mix(hex(0x3a3466), hex(0x101632), std::pow(depth, 0.7f));
        for (int x = 0; x < c.w; ++x) {
            Rgb col = base;
            // Triangular falloff around glowX. Its half-width is 90 pixels at the horizon and
            // grows to 230 at the bottom. At the horizon, a pixel 45 pixels from glowX gets glow
            // 0.5.
            float glow = std::max(0.0f, 1 - std::fabs(x - glowX) / (90 + 140 * depth));
            // Ripples stretch horizontally, from 16 pixels at the horizon to 46 at the bottom, and
            // are squeezed to half-pixel steps vertically.
            float ripple = valueNoise(x / (16.0f + 30 * depth), y / 2.0f, 211);
            // Only crests above 0.55 catch the glow, and only within the glow band, since glow is
            // 0 elsewhere.
            if (ripple > 0.55f)
                col = mix(col, hex(0xf4b060), glow * (ripple - 0.55f) * 2.2f);
            // Dividing x by 6 makes each random streak 6 pixels wide.
            if (hashUnit(x / 6, y, 212) > 0.94f)
                col = mix(col, hex(0x6a5a9a), 0.5f * (1 - depth));
            c.set(x, y, col);
        }
    }
    // Runs after the water, overwriting the sea's first row with a light line blended from the sky
    // row above; the sky must already be drawn and horizon must be at least 1.
    for (int x = 0; x < c.w; ++x)
        c.set(x, horizon, mix(c.get(x, horizon - 1), hex(0xffd898), 0.35f));
}

// The dark lighthouse on its rock, base centre at (x, y), scale s.
void lighthouse(Canvas& c, float x, float y, float s) {
    // Every size is a multiple of s, measured from the rock's base centre (x, y).
    const Rgb rock = hex(0x1a1428), body = hex(0x241c36), lit = hex(0x3a2c4c), band = hex(0x18122a);
    fillPolygon(c, {x - 72 * s, y, x - 54 * s, y - 30 * s, x - 20 * s, y - 46 * s, x + 24 * s, y - 48 * s,
                    x + 50 * s, y - 34 * s, x + 80 * s, y},
                rock);
    // The tower stands on the rock 44 s above y and rises 118 s.
    float base = y - 44 * s, top = base - 118 * s;
    fillPolygon(c, {x - 18 * s, base, x - 12 * s, top, x + 12 * s, top, x + 18 * s, base}, body);
    // A lighter strip on the right-hand side of the tower.
    fillPolygon(c, {x + 8 * s, top, x + 12 * s, top, x + 18 * s, base, x + 12 * s, base}, lit);
    for (float k : {0.25f, 0.55f, 0.8f}) {
        // Bands widen further down, following the tower's taper: half-width is 12 s + 6 s k.
        float by = top + (base - top) * k, half = 12 * s + 6 * s * k;
        fillRect(c, int(x - half), int(by), int(x + half), int(by + 7 * s), band);
    }
    fillRect(c, int(x - 20 * s), int(top - 6 * s), int(x + 20 * s), int(top), band);
    fillRect(c, int(x - 12 * s), int(top - 28 * s), int(x + 12 * s), int(top - 6 * s), hex(0x1c1830));
    for (float gx = x - 9 * s; gx < x + 9 * s; gx += 6 * s)
        fillRect(c, int(gx), int(top - 26 * s), int(gx + 4 * s), int(top - 8 * s), hex(0x2e2a48));
    fillPolygon(c, {x - 16 * s, top - 28 * s, x, top - 42 * s, x + 16 * s, top - 28 * s}, body);
    // The spire is a fixed 2 pixels wide; only its height scales with s.
    fillRect(c, int(x - 1), int(top - 48 * s), int(x + 1), int(top - 41 * s), body);
}

void skyGradient(Canvas& c, int horizon, float glowX) {
    for (int y = 0; y < horizon; ++y)
        for (int x = 0; x < c.w; ++x) {
            float t = float(y) / float(horizon);
            // Eased so dark tones last longer: t = 0.5 samples the ramp at 0.3125, while t = 1
            // still reaches 1.
            Rgb col = duskSky(t * t * (1.5f - 0.5f * t));
            // Distance is measured to an ellipse 1.6 times wider than tall, centred on the horizon
            // at glowX. A pixel 85 pixels straight above it gets weight 0.5 * 0.5² = 0.125.
            float d = std::hypot((x - glowX) / 1.6f, float(y - horizon));
            if (d < 170)
                col = mix(col, hex(0xffd27a), 0.5f * std::pow(1 - d / 170, 2.0f));
            c.set(x, y, col);
        }
}

// Each entry is {left x, centre y, length}: a lens whose half-thickness 3.5 sin(u π) peaks at
// mid-length and fits the ±4 rows scanned. The half below the centre line is warm, the half above
// is violet.
void wisps(Canvas& c, const std::vector<std::array<float, 3>>& list) {
    for (const auto& w : list)
        for (int y = int(w[1] - 4); y < w[1] + 4; ++y)
            for (int x = int(w[0]); x < w[0] + w[2]; ++x) {
                float u = (x - w[0]) / w[2], thick = 3.5f * std::sin(u * Pi), dy = y + 0.5f - w[1];
                if (std::fabs(dy) <= thick)
                    c.set(x, y, mix(c.get(x, y), dy > 0 ? hex(0xf2a070) : hex(0x7a4a80), 0.55f));
            }
}

// Far shore across the bay with a few lit windows.
void farShore(Canvas& c, int horizon, int x0, int x1, int seed) {
    const Rgb hill = hex(0x2a1e44);
    for (int x = x0; x < x1; ++x) {
        float u = float(x - x0) / float(x1 - x0);
        float hump = std::sin(u * Pi);
        // A sine hump between x0 and x1, roughened by noise, at most 44 pixels tall.
        int h = int(hump * (30 + 12 * valueNoise(x / 30.0f, 0, seed)) + 2);
        fillRect(c, x, horizon - h, x + 1, horizon, hill);
        // Windows are only tried on every ninth column where the hill is taller than 8 pixels, and
        // only where the hash exceeds 0.5.
        if (x % 9 == 0 && h > 8 && hashUnit(x, 1, seed) > 0.5f) {
            int wy = horizon - int(hashUnit(x, 2, seed) * (h - 4)) - 3;
            fillRect(c, x, wy, x + 2, wy + 2, hex(0xf6b452));
        }
    }
}

// Drawing order matters: stars and the horizon line read pixels already laid down, and the shore
// and lighthouse cover the sea.
Canvas buildDusk() {
    Canvas c(640, 480);
    const int horizon = 330;
    skyGradient(c, horizon, 520);
    stars(c, 0, 220, 0.012f, 201);
    fillCircle(c, 120, 70, 15, hex(0xfff2d2));
    // A second disc in a flat sky tone, offset up and right, cuts the moon into a crescent.
    fillCircle(c, 127, 65, 14, duskSky(0.12f));
    wisps(c, {{{260, 250, 140}}, {{330, 276, 100}}, {{200, 300, 80}}, {{430, 214, 90}}});
    sea(c, horizon, 520);
    farShore(c, horizon, 0, 300, 202);
    lighthouse(c, 470, 352, 1.0f);
    return c;
}

// Rooftops seen from the loft's windows, over the harbour at dusk.
Canvas buildLoftView() {
    Canvas c(640, 480);
    const int horizon = 300;
    skyGradient(c, horizon, 420);
    stars(c, 0, 190, 0.012f, 221);
    wisps(c, {{{60, 210, 140}}, {{480, 240, 110}}, {{300, 180, 90}}});
    sea(c, horizon, 420);
    farShore(c, horizon, 330, 640, 222);
    lighthouse(c, 180, 322, 0.8f);
    const Rgb roofs[] = {hex(0x5a2a34), hex(0x3a2a4a), hex(0x4a2a2a)};
    // Nine gables 76 pixels apart starting at x = -20. Gable tops vary between 380 and 419, with
    // the apex 16 pixels above.
    for (int i = 0; i < 9; ++i) {
        int x = i * 76 - 20, top = 380 + int(hashUnit(i, 0, 223) * 40), w = 70;
        fillPolygon(c, {float(x), 480, float(x), float(top + 10), float(x + w / 2), float(top - 16),
                        float(x + w), float(top + 10), float(x + w), 480},
                    roofs[i % 3]);
        line(c, x, top + 10, x + w / 2, top - 16, hex(0xb86a50));
        // Even-numbered houses get a chimney and a lit window.
        if (i % 2 == 0) {
            fillRect(c, x + 44, top - 20, x + 54, top + 2, hex(0x2a2036));
            fillRect(c, x + 18, top + 24, x + 28, top + 36, hex(0xf6b452));
        }
    }
    return c;
}

// The cliff town behind the square: terraces of houses, seamless.
Canvas buildTownBack() {
    Canvas c(640, 480);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            // Noise cells are 40 pixels square: 16 across 640 and 12 down 480.
            float n = seamless(c, x, y, 16, 12, 231);
            c.set(x, y, mix(hex(0x17152c), hex(0x221e3a), n));
        }
    const Rgb walls[] = {hex(0x38344f), hex(0x302e4a), hex(0x3e3852), hex(0x323852)};
    const Rgb roofs[] = {hex(0x52262c), hex(0x262e4e), hex(0x463024)};
    for (int row = 0; row < 4; ++row) {
        // Terrace bases at 110, 230, 350 and 470. Their 120-pixel spacing times 4 equals the
        // height, so rows repeat evenly across the vertical wrap.
        int base = row * 120 + 110;
        wrappedRect(c, 0, base, c.w, base + 6, hex(0x14122a));
        wrappedRect(c, 0, base, c.w, base + 2, hex(0x4a3e5e));
        int x = int(hashUnit(row, 0, 232) * 60);
        // Houses continue until x passes the width; the last one can cross the right edge and
        // wraps to the left. Row 0's roofs can rise above y = 0 and wrap to the bottom.
        for (int k = 0; x < c.w; ++k) {
            int w = 40 + int(hashUnit(row, k, 233) * 30), h = 44 + int(hashUnit(row, k, 234) * 36);
            Rgb wall = walls[(row + k) % 4];
            // The dark outline is drawn one pixel larger first, then the wall covers all but its
            // border.
            wrappedRect(c, x - 1, base - h - 1, x + w + 1, base, hex(0x100e20));
            wrappedRect(c, x, base - h, x + w, base, wall);
            // A stepped roof: each course is one pixel narrower on both sides, starting with a
            // 3-pixel overhang.
            for (int r = 0; r < w / 2 + 4; ++r)
                wrappedRect(c, x - 3 + r, base - h - r, x + w + 3 - r, base - h - r + 1, roofs[(row + k) % 3]);
            for (int wy = base - h + 8; wy + 10 < base - 4; wy += 16)
                for (int wx = x + 6; wx + 8 < x + w - 4; wx += 14) {
                    bool lit = hashUnit(wx, wy, 235) > 0.45f;
                    wrappedRect(c, wx - 1, wy - 1, wx + 9, wy + 11, hex(0x100e20));
                    wrappedRect(c, wx, wy, wx + 8, wy + 10, lit ? hex(0xa87a40) : hex(0x1c1a30));
                    if (lit)
                        wrappedRect(c, wx, wy, wx + 8, wy + 2, hex(0xc89a58));
                }
            x += w + 8 + int(hashUnit(row, k, 236) * 30);
        }
    }
    return c;
}

// Inside the lighthouse: curved stone courses, slit windows and a stair.
Canvas buildTowerBack() {
    Canvas c(512, 512);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            // Running bond: 32 x 16 bricks with odd rows shifted half a brick. The last row and
            // column of each brick are mortar, and the first row and column are highlighted.
            int row = y / 16, shift = (row % 2) * 16, lx = (x + shift) % 32, ly = y % 16;
            float n = seamless(c, x, y, 16, 16, 241);
            Rgb col = mix(hex(0x24263e), hex(0x30324e), n);
            if (ly == 15 || lx == 31)
                col = hex(0x16182a);
            else if (ly == 0 || lx == 0)
                col = mix(col, hex(0x464a6a), 0.4f);
            // Round walls: darker toward the sides of every 256-pixel bay.
            float curve = std::cos(2 * Pi * x / 256.0f);
            // The shade runs from 1.0 at x = 0 and 256 down to 0.6 at x = 128 and 384; its 256
            // period divides 512.
            col = shade(col, 0.8f + 0.2f * curve);
            c.set(x, y, col);
        }
    // Two arched slits at (120, 96) and (376, 352) showing dusk bands. Both lie wholly inside the
    // picture, so plain fillRect is enough.
    for (int k = 0; k < 2; ++k) {
        int wx = 120 + 256 * k, wy = 96 + 256 * k;
        fillRect(c, wx - 2, wy - 2, wx + 18, wy + 62, hex(0x101020));
        fillRect(c, wx, wy, wx + 16, wy + 60, hex(0x3a2d68));
        fillRect(c, wx, wy + 36, wx + 16, wy + 60, hex(0xb4536a));
        fillRect(c, wx, wy + 52, wx + 16, wy + 60, hex(0xe6844e));
        fillEllipse(c, wx + 8, wy, 8, 6, hex(0x3a2d68));
    }
    for (int s = 0; s < 16; ++s) {
        // Steps 32 wide and 32 lower each: 16 × 32 = 512, so the stair climbs one full picture
        // height per width and meets itself across the wrap.
        int x = s * 32, y = (s * 32 + 200) % 512;
        wrappedRect(c, x, y, x + 32, y + 8, hex(0x3a3050));
        wrappedRect(c, x, y, x + 32, y + 2, hex(0x5a4e70));
        wrappedRect(c, x, y + 8, x + 32, y + 10, hex(0x141222));
    }
    return c;
}

Canvas buildCaveBack() {
    Canvas c(512, 512);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float n = 0.6f * seamless(c, x, y, 8, 8, 251) + 0.4f * seamless(c, x, y, 32, 32, 252);
            // Noise two rows up minus noise here: where it exceeds 0.08, the upper edge of a
            // darker patch gets a highlight. At y < 2 the negative coordinate wraps through the
            // lattice.
            float ridge = seamless(c, x, y - 2, 32, 32, 252) - seamless(c, x, y, 32, 32, 252);
            Rgb col = mix(hex(0x06141a), hex(0x12303a), n);
            if (ridge > 0.08f)
                col = mix(col, hex(0x1e4a52), 0.6f);
            c.set(x, y, col);
        }
    // Sixty glints, every fifth one pink. Every third also gets a faint 4-pixel streak to its
    // right.
    for (int k = 0; k < 60; ++k) {
        int x = int(hashUnit(k, 0, 253) * 512), y = int(hashUnit(k, 1, 253) * 512);
        Rgb glint = k % 5 == 0 ? hex(0xd890c0) : hex(0x5ae0d0);
        wrappedRect(c, x, y, x + 2, y + 2, mix(glint, hex(0x12303a), 0.3f));
        if (k % 3 == 0)
            for (int r = 3; r < 7; ++r)
                setWrapped(c, x + r, y, mix(c.get(x % 512, y % 512), glint, 0.15f));
    }
    for (int k = 0; k < 10; ++k) {
        // Ten hanging spikes of length 20 to 56, each tapering from len/8 pixels per side at the
        // top to a single pixel.
        int x = int(hashUnit(k, 2, 254) * 512), y = int(hashUnit(k, 3, 254) * 512), len = 20 + k * 4;
        for (int i = 0; i < len; ++i)
            wrappedRect(c, x - (len - i) / 8, y + i, x + (len - i) / 8 + 1, y + i + 1, hex(0x0a1e24));
    }
    return c;
}

Canvas buildFoundryBack() {
    Canvas c(512, 512);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float n = seamless(c, x, y, 8, 8, 261);
            Rgb col = mix(hex(0x140c0c), hex(0x22161a), n);
            // A warm glow from the furnaces far below, rising in bands.
            float glow = 0.5f + 0.5f * std::sin(2 * Pi * y / 512.0f);
            col = mix(col, hex(0x4a1e10), 0.35f * glow * seamless(c, x, y, 4, 4, 262));
            c.set(x, y, col);
        }
    const Rgb iron = hex(0x0a0608), ironEdge = hex(0x3a2420);
    for (int k = 0; k < 4; ++k) {
        // Pillars at 40, 168, 296 and 424: the 128 spacing times 4 fills the width, so the gap
        // across the wrap is the same. A plate every 64 rows.
        int px = 40 + 128 * k;
        wrappedRect(c, px, 0, px + 14, 512, iron);
        wrappedRect(c, px, 0, px + 2, 512, ironEdge);
        for (int y = 0; y < 512; y += 64)
            wrappedRect(c, px - 4, y, px + 18, y + 6, iron);
    }
    for (int k = 0; k < 3; ++k) {
        int py = 90 + 170 * k;
        wrappedRect(c, 0, py, 512, py + 10, iron);
        wrappedRect(c, 0, py, 512, py + 2, ironEdge);
        // Every 24 pixels, a 12-pixel diagonal hangs from the beam's underside, making a sawtooth
        // brace.
        for (int x = 0; x < 512; x += 24)
            for (int i = 0; i < 12; ++i)
                setWrapped(c, x + i, py + 10 + i, iron);
    }
    for (int k = 0; k < 5; ++k) {
        // Radii cycle 22, 30, 38. The last gear, centred at x = 478, extends past 512 and wraps.
        float gx = 90 + 97 * k, gy = 40 + 113 * k, r = 22 + 8 * (k % 3);
        for (int y = int(gy - r - 2); y < gy + r + 2; ++y)
            for (int x = int(gx - r - 2); x < gx + r + 2; ++x) {
                float dx = x - gx, dy = y - gy, d = std::hypot(dx, dy), a = std::atan2(dy, dx);
                // cos(10 a) gives ten teeth; the hub is hollow inside 0.35 r, and a 2-pixel edge
                // ring lies between r - 5 and r - 3.
                bool tooth = std::cos(10 * a) > 0.3f;
                if ((d < r || (d < r + 5 && tooth)) && d > r * 0.35f)
                    setWrapped(c, x, y, d < r - 3 && d > r - 5 ? ironEdge : iron);
            }
    }
    return c;
}

// Clouds drifting over the cliff top, seamless; the sky's light rises and
// falls once over the picture's height so the seam is invisible. Drawn at
// half size in a few flat tones and doubled, like the sprites.
Canvas buildSky() {
    Canvas half(320, 240);
    auto density = [&](int x, int y) {
        // Coarse cells are 64 x 20 pixels at half size, stretching the clouds sideways; the fine
        // octave adds texture.
        return 0.65f * seamless(half, x, y, 5, 12, 271) + 0.35f * seamless(half, x, y, 20, 40, 272);
    };
    for (int y = 0; y < half.h; ++y)
        for (int x = 0; x < half.w; ++x) {
            // 0 at the top and bottom, 1 midway, so the vertical wrap stays seamless.
            float t = 0.5f - 0.5f * std::cos(2 * Pi * y / half.h);
            Rgb col = mix(hex(0x3e4c94), hex(0xc88a90), t * 0.85f);
            float d = density(x, y);
            // Cloud pixels whose density two rows up is below the threshold are their top edge and
            // take the bright tone. Fringe pixels between 0.6 and 0.64 darken when a cloud lies
            // two rows below, and lighten otherwise.
            if (d > 0.64f)
                col = density(x, y - 2) < 0.64f ? hex(0xfff2e4) : hex(0xf0d4cc);
            else if (d > 0.6f)
                col = density(x, y + 2) > 0.64f ? mix(col, hex(0x8a6a9a), 0.5f) : mix(col, hex(0xf0d4cc), 0.45f);
            half.set(x, y, col);
        }
    Canvas c(640, 480);
    blitScaled(c, half, 0, 0, 2);
    return c;
}

// The keeper's archive: shelves of books behind a dim reading room.
Canvas buildArchive() {
    Canvas c(640, 480);
    verticalGradient(c, 0, 0, 640, 480, hex(0x1a1424), hex(0x2a1e22));
    const Rgb spines[] = {hex(0x6a2a2a), hex(0x2a3a5a), hex(0x6a5a2a), hex(0x2a4a3a), hex(0x5a3a5a), hex(0x8a6a4a)};
    for (int shelf = 0; shelf < 6; ++shelf) {
        int y = 40 + shelf * 72;
        fillRect(c, 0, y + 56, 640, y + 64, hex(0x3a2418));
        fillRect(c, 0, y + 56, 640, y + 58, hex(0x6a4430));
        for (int x = 0; x < 640;) {
            // Spines are 6 to 13 pixels wide and 34 to 53 tall. Filling to x + w - 1 leaves a
            // 1-pixel dark gap between books.
            int w = 6 + int(hashUnit(x, shelf, 281) * 8), h = 34 + int(hashUnit(x, shelf, 282) * 20);
            Rgb s = shade(spines[hash3(x, shelf, 283) % 6], 0.8f);
            fillRect(c, x, y + 56 - h, x + w - 1, y + 56, s);
            fillRect(c, x, y + 60 - h, x + w - 1, y + 62 - h, mix(s, hex(0xd8b060), 0.4f));
            // About one step in ten adds a 14-pixel gap on the shelf.
            x += w + (hashUnit(x, shelf, 284) > 0.9f ? 14 : 0);
        }
    }
    // Pillars every 160 pixels, drawn over the shelves.
    for (int x = 0; x < 640; x += 160)
        fillRect(c, x, 0, x + 12, 480, hex(0x2a1a12));
    return c;
}

// The sky of the dream: violet depths, stars and floating arches, seamless.
Canvas buildHallBack() {
    Canvas c(512, 512);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float n = 0.7f * seamless(c, x, y, 6, 6, 291) + 0.3f * seamless(c, x, y, 24, 24, 292);
            Rgb col = mix(hex(0x140a28), hex(0x3a2060), n);
            if (n > 0.62f)
                col = mix(col, hex(0x7a4a9a), (n - 0.62f) * 2.5f);
            c.set(x, y, col);
        }
    for (int k = 0; k < 140; ++k) {
        // Clearing bit 0 puts every star on even coordinates, matching the 2 x 2 pixel grid of the
        // other art.
        int x = int(hashUnit(k, 0, 293) * 512) & ~1, y = int(hashUnit(k, 1, 293) * 512) & ~1;
        Rgb s = mix(c.get(x, y), hex(0xf8eaff), 0.4f + 0.6f * hashUnit(k, 2, 293));
        wrappedRect(c, x, y, x + 2, y + 2, s);
    }
    for (int k = 0; k < 3; ++k) {
        int ax = 60 + 170 * k, ay = 80 + 160 * k;
        const Rgb stone = hex(0x2a1a44), edge = hex(0x5a4080);
        wrappedRect(c, ax, ay, ax + 10, ay + 70, stone);
        wrappedRect(c, ax + 50, ay, ax + 60, ay + 70, stone);
        // Sixty stamps trace a half-ellipse, 30 wide and 24 tall, from the left pillar (i = 0 at
        // ax) to the right one (i = 59 at ax + 60), each with a lit top pixel.
        for (int i = 0; i < 60; ++i) {
            float a = Pi * i / 59;
            int px = ax + 30 - int(30 * std::cos(a)), py = ay - int(24 * std::sin(a));
            wrappedRect(c, px - 4, py - 4, px + 5, py + 5, stone);
            setWrapped(c, px, py - 4, edge);
        }
        wrappedRect(c, ax - 6, ay + 70, ax + 66, ay + 78, stone);
        wrappedRect(c, ax - 6, ay + 70, ax + 66, ay + 71, edge);
    }
    return c;
}

}  // namespace

std::vector<ArtOutput> backgroundOutputs() {
    using F = OutputFormat;
    // Adapts a builder that takes no arguments to the BuildContext signature, ignoring the
    // context; bytes stays null since every entry is a picture.
    auto of = [](Canvas (*build)()) { return [build](const BuildContext&) { return build(); }; };
    return {
        {"data/bkDusk.png", F::Png, of(buildDusk), nullptr},
        {"data/bkLoft.png", F::Png, of(buildLoftView), nullptr},
        {"data/bkTown.png", F::Png, of(buildTownBack), nullptr},
        {"data/bkTower.png", F::Png, of(buildTowerBack), nullptr},
        {"data/bkCave.png", F::Png, of(buildCaveBack), nullptr},
        {"data/bkFoundry.png", F::Png, of(buildFoundryBack), nullptr},
        {"data/bkSky.png", F::Png, of(buildSky), nullptr},
        {"data/bkArchive.png", F::Png, of(buildArchive), nullptr},
        {"data/bkHall.png", F::Png, of(buildHallBack), nullptr},
    };
}
