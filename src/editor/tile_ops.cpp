// Tile-layer operations of the map editor. The fill walks spans of a row and
// keeps its pending seeds in a vector, so its depth never touches the call
// stack.
#include "editor/tile_ops.h"

#include <cstdlib>

namespace {

// The brush cell for a fill from (x0, y0): the brush mirrored around the
// start cell on both axes. The brush column of every layer column and the
// brush row of every layer row are worked out once.
struct FillPattern {
    const TileBlock& brush;
    std::vector<int32_t> column, row;

    FillPattern(const TileBlock& b, const LayerView& layer, int32_t x0, int32_t y0) : brush(b) {
        column.resize(size_t(layer.width));
        for (int32_t x = 0; x < layer.width; ++x)
            column[size_t(x)] = int32_t(std::llabs(int64_t(x) - x0) % b.w);
        row.resize(size_t(layer.height));
        for (int32_t y = 0; y < layer.height; ++y)
            row[size_t(y)] = int32_t(std::llabs(int64_t(y) - y0) % b.h) * b.w;
    }
    uint8_t at(int32_t x, int32_t y) const {
        return brush.tiles[size_t(row[size_t(y)] + column[size_t(x)])];
    }
};

struct Seed {
    int32_t x, y;
};

}  // namespace

void writeBlock(const LayerView& layer, const TileBlock& block, int32_t maxW, int32_t maxH) {
    int32_t w = maxW >= 0 && maxW < block.w ? maxW : block.w;
    int32_t h = maxH >= 0 && maxH < block.h ? maxH : block.h;
    for (int32_t j = 0; j < h; ++j) {
        int64_t y = int64_t(block.y) + j;
        for (int32_t i = 0; i < w; ++i) {
            int64_t x = int64_t(block.x) + i;
            if (layer.contains(x, y))
                layer.cell(int32_t(x), int32_t(y)) = block.at(i, j);
        }
    }
}

bool floodFill(const LayerView& layer, int32_t x0, int32_t y0, const TileBlock& brush) {
    if (brush.empty() || !layer.contains(x0, y0))
        return false;
    const uint8_t t = layer.cell(x0, y0);
    const FillPattern pattern(brush, layer, x0, y0);
    // A cell joins the fill when it still holds t and its brush cell differs;
    // filled cells no longer hold t, which marks them as done.
    auto fillable = [&](int32_t x, int32_t y) {
        return layer.cell(x, y) == t && pattern.at(x, y) != t;
    };
    std::vector<Seed> seeds;
    seeds.push_back({x0, y0});
    while (!seeds.empty()) {
        Seed s = seeds.back();
        seeds.pop_back();
        if (!fillable(s.x, s.y))
            continue;
        int32_t left = s.x, right = s.x;
        while (left > 0 && fillable(left - 1, s.y))
            --left;
        while (right + 1 < layer.width && fillable(right + 1, s.y))
            ++right;
        for (int32_t x = left; x <= right; ++x)
            layer.cell(x, s.y) = pattern.at(x, s.y);
        // One seed per run of fillable cells in the rows above and below.
        for (int32_t y : {s.y - 1, s.y + 1}) {
            if (y < 0 || y >= layer.height)
                continue;
            bool inRun = false;
            for (int32_t x = left; x <= right; ++x) {
                bool f = fillable(x, y);
                if (f && !inRun)
                    seeds.push_back({x, y});
                inRun = f;
            }
        }
    }
    return true;
}

bool replaceTiles(const LayerView& layer, int32_t x0, int32_t y0, const TileBlock& brush) {
    if (brush.empty() || !layer.contains(x0, y0))
        return false;
    const uint8_t t = layer.cell(x0, y0);
    // The pattern's first column and row lie left of and above the layer so
    // that a whole copy ends at its right and bottom edges.
    int32_t c0 = layer.width % brush.w != 0 ? layer.width % brush.w - brush.w : 0;
    int32_t r0 = layer.height % brush.h != 0 ? layer.height % brush.h - brush.h : 0;
    for (int32_t y = 0; y < layer.height; ++y) {
        int32_t j = (y - r0) % brush.h;
        uint8_t* row = &layer.cell(0, y);
        int32_t i = (0 - c0) % brush.w;
        for (int32_t x = 0; x < layer.width; ++x) {
            if (row[x] == t)
                row[x] = brush.at(i, j);
            if (++i == brush.w)
                i = 0;
        }
    }
    return true;
}

void fillRectangle(const LayerView& layer, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                   const TileBlock& brush) {
    if (brush.empty())
        return;
    TileBlock copy = brush;
    for (int64_t y = y0; y < y1; y += brush.h) {
        for (int64_t x = x0; x < x1; x += brush.w) {
            copy.x = int32_t(x);
            copy.y = int32_t(y);
            writeBlock(layer, copy, int32_t(x1 - x), int32_t(y1 - y));
        }
    }
}

TileBlock copyRectangle(const LayerView& layer, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    TileBlock block;
    block.x = x0;
    block.y = y0;
    block.w = x1 > x0 ? x1 - x0 : 0;
    block.h = y1 > y0 ? y1 - y0 : 0;
    block.tiles.reserve(size_t(block.w) * size_t(block.h));
    for (int32_t j = 0; j < block.h; ++j)
        for (int32_t i = 0; i < block.w; ++i) {
            int64_t x = int64_t(x0) + i, y = int64_t(y0) + j;
            block.tiles.push_back(layer.contains(x, y) ? layer.cell(int32_t(x), int32_t(y)) : 255);
        }
    return block;
}
