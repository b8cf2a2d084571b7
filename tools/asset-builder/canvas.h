// An RGB picture in memory with the drawing helpers the art is made from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// The colour that masked drawing leaves transparent.
constexpr Rgb MaskRgb{255, 0, 255};

// 0xRRGGBB to a colour.
constexpr Rgb hex(uint32_t v) {
    return Rgb{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

struct Canvas {
    int w = 0;
    int h = 0;
    std::vector<Rgb> px;

    Canvas() = default;
    Canvas(int width, int height, Rgb fill = MaskRgb)
        : w(width), h(height), px(size_t(width) * size_t(height), fill) {}

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Rgb get(int x, int y) const { return inside(x, y) ? px[size_t(y) * w + x] : MaskRgb; }
    void set(int x, int y, Rgb c) {
        if (inside(x, y))
            px[size_t(y) * w + x] = c;
    }
    // Mixes c over the pixel with opacity a (0..1); over the mask colour the
    // pixel simply becomes c when a is at least one half.
    void blend(int x, int y, Rgb c, float a);
};

Rgb mix(Rgb a, Rgb b, float t);
Rgb shade(Rgb c, float factor);  // factor < 1 darkens, > 1 lightens

// Rectangles take left, top, right, bottom with right and bottom exclusive.
void fillRect(Canvas& c, int x0, int y0, int x1, int y1, Rgb colour);
void frameRect(Canvas& c, int x0, int y0, int x1, int y1, Rgb colour);
void verticalGradient(Canvas& c, int x0, int y0, int x1, int y1, Rgb top, Rgb bottom);
void line(Canvas& c, int x0, int y0, int x1, int y1, Rgb colour);
void fillCircle(Canvas& c, float cx, float cy, float r, Rgb colour);
void fillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Rgb colour);
// Polygon with the even-odd rule; points as x0, y0, x1, y1, ...
void fillPolygon(Canvas& c, const std::vector<float>& pts, Rgb colour);
// Copies a rectangle; masked copies skip the mask colour.
void blit(Canvas& dst, const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy,
          bool masked);
// Scales src by an integer factor into dst at (dx, dy), masked.
void blitScaled(Canvas& dst, const Canvas& src, int dx, int dy, int scale);

// Deterministic noise: a hash of integer coordinates, and smooth value noise.
uint32_t hash3(int x, int y, int seed);
float hashUnit(int x, int y, int seed);  // 0..1
float valueNoise(float x, float y, int seed);
