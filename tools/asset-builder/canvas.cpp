// Drawing helpers over Canvas.
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest integer after clamping to 0..255, so results that overshoot saturate
// instead of wrapping; for example, 300.4 becomes 255 and -3 becomes 0.
uint8_t clampByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

}  // namespace

// Pixels off the canvas and alpha of zero or less are ignored, and alpha is capped at 1. A pixel
// still holding MaskRgb is never mixed, because a mix would be neither MaskRgb nor the ink. It
// takes c outright when a is at least 0.5 and otherwise stays masked.
void Canvas::blend(int x, int y, Rgb c, float a) {
    if (!inside(x, y) || a <= 0.0f)
        return;
    Rgb& p = px[size_t(y) * w + x];
    if (p == MaskRgb) {
        if (a >= 0.5f)
            p = c;
        return;
    }
    p = mix(p, c, std::min(a, 1.0f));
}

Rgb mix(Rgb a, Rgb b, float t) {
    return Rgb{clampByte(a.r + (b.r - a.r) * t), clampByte(a.g + (b.g - a.g) * t),
               clampByte(a.b + (b.b - a.b) * t)};
}

// Factors up to 1 darken by scaling. Above 1, the excess moves that fraction of the way toward
// white, so bright channels do not all clip. For example, r 100 at 1.35 gives 100 + 155 * 0.35 =
// 154.
Rgb shade(Rgb c, float f) {
    if (f <= 1.0f)
        return Rgb{clampByte(c.r * f), clampByte(c.g * f), clampByte(c.b * f)};
    float t = f - 1.0f;
    return mix(c, Rgb{255, 255, 255}, t);
}

// Fills the half-open area [x0, x1) by [y0, y1), clipped to the canvas. It writes directly with no
// blending, so MaskRgb pixels are replaced. An inverted rectangle draws nothing.
void fillRect(Canvas& c, int x0, int y0, int x1, int y1, Rgb colour) {
    for (int y = std::max(y0, 0); y < std::min(y1, c.h); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, c.w); ++x)
            c.px[size_t(y) * c.w + x] = colour;
}

// Draws a one-pixel border inside the same half-open rectangle as fillRect.
void frameRect(Canvas& c, int x0, int y0, int x1, int y1, Rgb colour) {
    fillRect(c, x0, y0, x1, y0 + 1, colour);
    fillRect(c, x0, y1 - 1, x1, y1, colour);
    fillRect(c, x0, y0, x0 + 1, y1, colour);
    fillRect(c, x1 - 1, y0, x1, y1, colour);
}

void verticalGradient(Canvas& c, int x0, int y0, int x1, int y1, Rgb top, Rgb bottom) {
    for (int y = y0; y < y1; ++y) {
        // The last row y1 - 1 gets exactly bottom. A one-row span uses top, which avoids dividing
        // by zero.
        float t = y1 - y0 > 1 ? float(y - y0) / float(y1 - y0 - 1) : 0.0f;
        fillRect(c, x0, y, x1, y + 1, mix(top, bottom, t));
    }
}

// Bresenham's line with both endpoints drawn. Here dy is kept negative so one error term covers
// every octant.
void line(Canvas& c, int x0, int y0, int x1, int y1, Rgb colour) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        c.set(x0, y0, colour);
        if (x0 == x1 && y0 == y1)
            break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        // When both tests pass in one step, the line moves diagonally.
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void fillCircle(Canvas& c, float cx, float cy, float r, Rgb colour) {
    fillEllipse(c, cx, cy, r, r, colour);
}

void fillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Rgb colour) {
    if (rx <= 0 || ry <= 0)
        return;
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f)
                c.set(x, y, colour);
        }
}

// Takes flat x, y pairs and fills by the even-odd rule, one scanline per pixel-centre row. Edges
// count as half-open in y, so a vertex on the scanline is counted once and horizontal edges are
// skipped. Pixels whose centres fall between crossings are filled; crossings at 2.3 and 5.7 fill x
// 2 to 5.
void fillPolygon(Canvas& c, const std::vector<float>& pts, Rgb colour) {
    size_t n = pts.size() / 2;
    if (n < 3)
        return;
    float minY = pts[1], maxY = pts[1];
    for (size_t i = 0; i < n; ++i) {
        minY = std::min(minY, pts[2 * i + 1]);
        maxY = std::max(maxY, pts[2 * i + 1]);
    }
    for (int y = std::max(0, int(std::floor(minY))); y <= std::min(c.h - 1, int(maxY)); ++y) {
        float sy = y + 0.5f;
        std::vector<float> xs;
        for (size_t i = 0; i < n; ++i) {
            float ax = pts[2 * i], ay = pts[2 * i + 1];
            float bx = pts[2 * ((i + 1) % n)], by = pts[2 * ((i + 1) % n) + 1];
            if ((ay <= sy && by > sy) || (by <= sy && ay > sy))
                xs.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2)
            for (int x = int(std::ceil(xs[k] - 0.5f)); x < int(std::ceil(xs[k + 1] - 0.5f)); ++x)
                c.set(x, y, colour);
    }
}

// Source pixels outside src are skipped. When masked is set, MaskRgb is treated as transparent.
void blit(Canvas& dst, const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy,
          bool masked) {
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            if (!src.inside(sx + x, sy + y))
                continue;
            Rgb p = src.get(sx + x, sy + y);
            if (masked && p == MaskRgb)
                continue;
            dst.set(dx + x, dy + y, p);
        }
}

// Nearest-neighbour enlargement by a whole-number scale, with MaskRgb always treated as
// transparent.
void blitScaled(Canvas& dst, const Canvas& src, int dx, int dy, int scale) {
    for (int y = 0; y < src.h * scale; ++y)
        for (int x = 0; x < src.w * scale; ++x) {
            Rgb p = src.get(x / scale, y / scale);
            if (p != MaskRgb)
                dst.set(dx + x, dy + y, p);
        }
}

// The unsigned arithmetic wraps modulo 2^32, so the same inputs always give the same hash.
uint32_t hash3(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Uses only the low 24 bits, which a float holds exactly, giving a value from 0 to 1 inclusive.
float hashUnit(int x, int y, int seed) {
    return float(hash3(x, y, seed) & 0xFFFFFF) / float(0xFFFFFF);
}

// Hashes the four lattice corners, eases the fractions with smoothstep and interpolates
// bilinearly. The result stays within 0..1 and equals the corner hash at integer points.
float valueNoise(float x, float y, int seed) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - xi, fy = y - yi;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = hashUnit(xi, yi, seed), b = hashUnit(xi + 1, yi, seed);
    float c = hashUnit(xi, yi + 1, seed), d = hashUnit(xi + 1, yi + 1, seed);
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}
