// The game frame's map layers from a cache: the back pair (layers 0 and 1)
// and the front pair (layers 2 and 3) are each kept composited in a bitmap
// covering the view and a margin of cells around it. A frame copies the
// pairs' opaque pixels out of the cache; only cells whose picture changed
// are drawn again (a tile written by any means, an attribute, the tileset,
// an animated tile's step, a cell the camera brings into view).
//
// Each cached cell knows which of its pixels are opaque, one bit per pixel,
// so a pair is copied as runs of opaque pixels with plain copies, and the
// back pair leaves out the pixels that the front pair covers: nothing drawn
// between the pairs shows there, and every pixel of the view is written at
// most once by the map.
//
// The picture is the same as drawing the layers tile by tile (drawMapLayer):
// the same tileset pixels land on the same back-buffer pixels.
#include <allegro.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "editor/editor_state.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "stage/stage_local.h"
#include "stage/stage_map.h"

namespace {

const int CellPixels = 32;
const int MarginCells = 4;          // cells kept beyond the view on every side
const int AnimationFrameTicks = 8;  // drawn frames per animation frame
const int16_t NothingDrawn = -1;
const int16_t NotDrawnYet = -2;

enum Pair { BackPair = 0, FrontPair = 1, PairCount = 2 };

struct Run {
    int32_t left, right;  // cache pixels, right exclusive
};

// One cached cell: the tileset cell each layer shows there (NothingDrawn,
// or NotDrawnYet before the cell was first drawn) and, per pair, which of
// its pixels are opaque: bit x of row y is pixel (x, y).
struct CacheCell {
    int16_t shown[MapLayerCount];
    uint32_t opaque[PairCount][CellPixels];
};

struct MapCache {
    BITMAP* pairs[PairCount] = {};
    int originX = 0, originY = 0;  // map cell at the bitmaps' top-left corner
    int columns = 0, rows = 0;     // cells held
    std::vector<CacheCell> cells;  // columns x rows, row-major
    // Per bitmap pixel row, the runs to copy: the front pair's opaque
    // pixels, and the back pair's that the front pair leaves uncovered.
    std::vector<std::vector<Run>> runs[PairCount];
    std::vector<bool> staleRuns;  // per cell row
    // What the cells were last checked against: per cell row the columns
    // checked since the cells last moved, per layer the tile numbers there,
    // the attribute table and the animation frame. A row whose tiles are
    // unchanged needs no look at its cells while these hold.
    std::vector<int> checkedFirst, checkedEnd;  // per cell row, cache columns
    std::vector<uint8_t> checkedTiles[MapLayerCount];  // columns x rows
    uint8_t checkedAttributes[AttributeCount] = {};
    int32_t checkedFrame = -1;
    // The tileset the cells were drawn from, and the opaque bits of its
    // cells, worked out when first needed.
    BITMAP* tileset = nullptr;
    uint32_t tilesetVersion = 0;
    std::vector<uint32_t> tileOpaque;  // per tileset cell, CellPixels rows
    std::vector<bool> tileOpaqueKnown;
    int32_t mapWidth = 0, mapHeight = 0;  // the map the cells were drawn from
    bool readyThisFrame = false;          // the last preparation succeeded
};

MapCache cache;

void releaseCache() {
    for (BITMAP*& bitmap : cache.pairs) {
        if (bitmap != nullptr)
            destroy_bitmap(bitmap);
        bitmap = nullptr;
    }
    cache = MapCache();
}

CacheCell& cellAt(int column, int row) {
    return cache.cells[size_t(row) * size_t(cache.columns) + size_t(column)];
}

// The checks of every row start again: the cells moved or were forgotten.
void forgetChecks() {
    cache.checkedFirst.assign(size_t(cache.rows), 0);
    cache.checkedEnd.assign(size_t(cache.rows), 0);
    cache.staleRuns.assign(size_t(cache.rows), true);
}

void forgetCells() {
    for (CacheCell& c : cache.cells) {
        for (int16_t& shown : c.shown)
            shown = NotDrawnYet;
        std::memset(c.opaque, 0, sizeof c.opaque);
    }
    forgetChecks();
}

// The tileset cell showing tile t: its picture, moved down by the
// animation frame for animated tiles; NothingDrawn for attribute 0.
int16_t shownTile(uint8_t t) {
    int a = stageMap.attributes[t];
    if (a == AttributeNone)
        return NothingDrawn;
    if (a % 16 > 7)
        return int16_t(t + 16 * (stageMap.tileAnimationCounter / AnimationFrameTicks));
    return int16_t(t);
}

// The opaque bits of row y of tileset cell i: the pixels that a masked copy
// of the cell's 32 x 32 rectangle would draw.
const uint32_t* tileOpaqueRows(int i) {
    static const uint32_t none[CellPixels] = {};
    if (i < 0 || size_t(i) >= cache.tileOpaqueKnown.size())
        return none;
    uint32_t* rows = &cache.tileOpaque[size_t(i) * CellPixels];
    if (!cache.tileOpaqueKnown[size_t(i)]) {
        BITMAP* tiles = cache.tileset;
        const int mask = bitmap_mask_color(tiles);
        const int left = CellPixels * (i % 16), top = CellPixels * (i / 16);
        for (int y = 0; y < CellPixels; ++y) {
            uint32_t bits = 0;
            for (int x = 0; x < CellPixels; ++x) {
                if (left + x < tiles->w && top + y < tiles->h &&
                    getpixel(tiles, left + x, top + y) != mask)
                    bits |= 1u << x;
            }
            rows[y] = bits;
        }
        cache.tileOpaqueKnown[size_t(i)] = true;
    }
    return rows;
}

// Draws the pair's two layers of a cached cell into the pair's bitmap, as
// the tile-by-tile drawing would put them on the back buffer.
void drawCachedCell(int column, int row, Pair pair) {
    CacheCell& c = cellAt(column, row);
    BITMAP* bitmap = cache.pairs[pair];
    const int px = column * CellPixels, py = row * CellPixels;
    rectfill(bitmap, px, py, px + CellPixels - 1, py + CellPixels - 1, bitmap_mask_color(bitmap));
    std::memset(c.opaque[pair], 0, sizeof c.opaque[pair]);
    for (int k = 2 * pair; k < 2 * pair + 2; ++k) {
        int i = c.shown[k];
        if (i < 0)
            continue;
        masked_blit(cache.tileset, bitmap, CellPixels * (i % 16), CellPixels * (i / 16), px, py,
                    CellPixels, CellPixels);
        const uint32_t* bits = tileOpaqueRows(i);
        for (int y = 0; y < CellPixels; ++y)
            c.opaque[pair][y] |= bits[y];
    }
}

// Brings one cell of the map, which lies in view, up to date.
void refreshCell(int x, int y) {
    const int column = x - cache.originX, row = y - cache.originY;
    const size_t mapIndex = size_t(y) * size_t(stageMap.map.width) + size_t(x);
    const size_t cacheIndex = size_t(row) * size_t(cache.columns) + size_t(column);
    CacheCell& c = cache.cells[cacheIndex];
    bool changed[PairCount] = {};
    for (int k = 0; k < MapLayerCount; ++k) {
        uint8_t t = stageMap.map.layers[k][mapIndex];
        cache.checkedTiles[k][cacheIndex] = t;
        int16_t shown = shownTile(t);
        if (shown != c.shown[k]) {
            c.shown[k] = shown;
            changed[k / 2] = true;
        }
    }
    for (int pair = 0; pair < PairCount; ++pair) {
        if (changed[pair])
            drawCachedCell(column, row, Pair(pair));
    }
    if (changed[BackPair] || changed[FrontPair])
        cache.staleRuns[size_t(row)] = true;
}

// Adds the opaque bits of one cell row, placed at pixel base, to the runs.
void addRuns(std::vector<Run>& runs, uint32_t bits, int base) {
    while (bits != 0) {
        int start = __builtin_ctz(bits);
        uint32_t rest = ~(bits >> start);
        int length = rest == 0 ? CellPixels - start : __builtin_ctz(rest);
        int left = base + start;
        if (!runs.empty() && runs.back().right == left)
            runs.back().right = left + length;
        else
            runs.push_back({left, left + length});
        if (start + length >= CellPixels)
            break;
        bits &= ~0u << (start + length);
    }
}

void rebuildRuns(int row) {
    for (int y = 0; y < CellPixels; ++y) {
        size_t line = size_t(row) * CellPixels + size_t(y);
        std::vector<Run>& back = cache.runs[BackPair][line];
        std::vector<Run>& front = cache.runs[FrontPair][line];
        back.clear();
        front.clear();
        for (int column = 0; column < cache.columns; ++column) {
            const CacheCell& c = cellAt(column, row);
            uint32_t frontBits = c.opaque[FrontPair][y];
            addRuns(back, c.opaque[BackPair][y] & ~frontBits, column * CellPixels);
            addRuns(front, frontBits, column * CellPixels);
        }
    }
    cache.staleRuns[size_t(row)] = false;
}

// Room for any view of the back buffer with the margin on every side.
bool fitBitmaps(BITMAP* dest) {
    const int columns = dest->w / CellPixels + 2 + 2 * MarginCells;
    const int rows = dest->h / CellPixels + 2 + 2 * MarginCells;
    const int depth = bitmap_color_depth(dest);
    if (cache.pairs[0] != nullptr && cache.columns == columns && cache.rows == rows &&
        bitmap_color_depth(cache.pairs[0]) == depth)
        return true;
    releaseCache();
    for (BITMAP*& bitmap : cache.pairs) {
        bitmap = create_bitmap_ex(depth, columns * CellPixels, rows * CellPixels);
        if (bitmap == nullptr) {
            releaseCache();
            return false;
        }
    }
    cache.columns = columns;
    cache.rows = rows;
    cache.cells.assign(size_t(columns) * size_t(rows), CacheCell());
    for (std::vector<uint8_t>& tiles : cache.checkedTiles)
        tiles.assign(size_t(columns) * size_t(rows), 0);
    for (std::vector<std::vector<Run>>& lines : cache.runs)
        lines.assign(size_t(rows) * CellPixels, std::vector<Run>());
    forgetCells();
    return true;
}

// A new tileset (or a new picture in its slot) invalidates every cell.
void followTileset(BITMAP* tileset) {
    if (tileset == cache.tileset && surfaceVersion(SurfaceTileset) == cache.tilesetVersion)
        return;
    cache.tileset = tileset;
    cache.tilesetVersion = surfaceVersion(SurfaceTileset);
    size_t count = size_t(16) * size_t((tileset->h + CellPixels - 1) / CellPixels);
    cache.tileOpaque.assign(count * CellPixels, 0);
    cache.tileOpaqueKnown.assign(count, false);
    forgetCells();
}

// Moves the cached cells so that the cells [firstX, endX) x [firstY, endY)
// lie inside with the margin around them; cells that stay keep their
// picture, the others wait to be drawn.
void followView(int firstX, int endX, int firstY, int endY) {
    if (firstX >= cache.originX && endX <= cache.originX + cache.columns &&
        firstY >= cache.originY && endY <= cache.originY + cache.rows)
        return;
    const int newX = firstX - MarginCells, newY = firstY - MarginCells;
    const int dx = newX - cache.originX, dy = newY - cache.originY;
    std::vector<CacheCell> moved(cache.cells.size(), CacheCell());
    for (CacheCell& c : moved) {
        for (int16_t& shown : c.shown)
            shown = NotDrawnYet;
        std::memset(c.opaque, 0, sizeof c.opaque);
    }
    // The columns and rows held before and after: [keepX, keepX + w) in the
    // new cache were [keepX + dx, ...) in the old one.
    int keepX = dx < 0 ? -dx : 0, keepY = dy < 0 ? -dy : 0;
    int w = cache.columns - (dx < 0 ? -dx : dx), h = cache.rows - (dy < 0 ? -dy : dy);
    if (w > 0 && h > 0) {
        for (int row = 0; row < h; ++row)
            for (int column = 0; column < w; ++column)
                moved[size_t(keepY + row) * size_t(cache.columns) + size_t(keepX + column)] =
                    cellAt(keepX + dx + column, keepY + dy + row);
        for (BITMAP* bitmap : cache.pairs)
            blit(bitmap, bitmap, (keepX + dx) * CellPixels, (keepY + dy) * CellPixels,
                 keepX * CellPixels, keepY * CellPixels, w * CellPixels, h * CellPixels);
    }
    cache.cells.swap(moved);
    cache.originX = newX;
    cache.originY = newY;
    forgetChecks();
}

// True when the cells [firstX, endX) of map row y were checked and their
// tiles have not changed since.
bool rowUnchanged(int y, int firstX, int endX) {
    const int row = y - cache.originY;
    const int first = firstX - cache.originX, end = endX - cache.originX;
    if (first < cache.checkedFirst[size_t(row)] || end > cache.checkedEnd[size_t(row)])
        return false;
    const size_t mapIndex = size_t(y) * size_t(stageMap.map.width) + size_t(firstX);
    const size_t cacheIndex = size_t(row) * size_t(cache.columns) + size_t(first);
    for (int k = 0; k < MapLayerCount; ++k) {
        if (std::memcmp(&stageMap.map.layers[k][mapIndex], &cache.checkedTiles[k][cacheIndex],
                        size_t(endX - firstX)) != 0)
            return false;
    }
    return true;
}

// Brings the cells in view up to date: all of them when the attributes or
// the animation frame changed, otherwise the rows whose tiles changed.
void refreshView(int firstX, int endX, int firstY, int endY) {
    const int32_t frame = stageMap.tileAnimationCounter / AnimationFrameTicks;
    bool all = frame != cache.checkedFrame ||
               std::memcmp(stageMap.attributes, cache.checkedAttributes, AttributeCount) != 0;
    cache.checkedFrame = frame;
    std::memcpy(cache.checkedAttributes, stageMap.attributes, AttributeCount);
    // Cells out of view keep the old pictures: they are checked again when
    // they come into view.
    if (all) {
        cache.checkedFirst.assign(size_t(cache.rows), 0);
        cache.checkedEnd.assign(size_t(cache.rows), 0);
    }
    for (int y = firstY; y < endY; ++y) {
        if (!all && rowUnchanged(y, firstX, endX))
            continue;
        for (int x = firstX; x < endX; ++x)
            refreshCell(x, y);
        const size_t row = size_t(y - cache.originY);
        const int first = firstX - cache.originX, end = endX - cache.originX;
        // The checked columns grow while they stay one span.
        if (end < cache.checkedFirst[row] || first > cache.checkedEnd[row] ||
            cache.checkedFirst[row] >= cache.checkedEnd[row]) {
            cache.checkedFirst[row] = first;
            cache.checkedEnd[row] = end;
        } else {
            cache.checkedFirst[row] = first < cache.checkedFirst[row] ? first : cache.checkedFirst[row];
            cache.checkedEnd[row] = end > cache.checkedEnd[row] ? end : cache.checkedEnd[row];
        }
    }
}

// True when every layer holds the map's width x height cells.
bool layersComplete() {
    const size_t cells = size_t(stageMap.map.width) * size_t(stageMap.map.height);
    for (const std::vector<uint8_t>& layer : stageMap.map.layers) {
        if (layer.size() != cells)
            return false;
    }
    return true;
}

// Makes the cache hold the current picture of every cell in view; false
// when the frame must be drawn tile by tile instead.
bool prepareCache() {
    BITMAP* dest = backBuffer();
    BITMAP* tileset = surface(SurfaceTileset);
    if (!stageMap.hasLayers || tileset == nullptr || dest == nullptr || editorViewActive() ||
        !is_memory_bitmap(dest) || bitmap_color_depth(tileset) != bitmap_color_depth(dest) ||
        !layersComplete())
        return false;
    if (!fitBitmaps(dest))
        return false;
    followTileset(tileset);
    // Cells off a map of another size may hold the old map's tiles.
    if (stageMap.map.width != cache.mapWidth || stageMap.map.height != cache.mapHeight) {
        cache.mapWidth = stageMap.map.width;
        cache.mapHeight = stageMap.map.height;
        forgetCells();
    }
    int firstX, endX, firstY, endY;
    gameViewCells(&firstX, &endX, &firstY, &endY);
    if (firstX >= endX || firstY >= endY)
        return true;
    followView(firstX, endX, firstY, endY);
    refreshView(firstX, endX, firstY, endY);
    for (int row = 0; row < cache.rows; ++row) {
        if (cache.staleRuns[size_t(row)])
            rebuildRuns(row);
    }
    return true;
}

// Copies n bytes; the short copies of most runs are done inline, in 8-byte
// moves whose last one may overlap the one before.
inline void copyRun(uint8_t* to, const uint8_t* from, size_t n) {
    if (n >= 64) {
        std::memcpy(to, from, n);
        return;
    }
    if (n >= 8) {
        uint64_t word;
        for (size_t i = 0; i + 8 < n; i += 8) {
            std::memcpy(&word, from + i, 8);
            std::memcpy(to + i, &word, 8);
        }
        std::memcpy(&word, from + n - 8, 8);
        std::memcpy(to + n - 8, &word, 8);
        return;
    }
    for (size_t i = 0; i < n; ++i)
        to[i] = from[i];
}

// Copies the pair's runs onto the back buffer within its clip rectangle.
void copyPair(Pair pair) {
    BITMAP* dest = backBuffer();
    BITMAP* from = cache.pairs[pair];
    const int bytes = (bitmap_color_depth(dest) + 7) / 8;
    const int left = worldToScreenX(cache.originX * 8192 - 4096);
    const int top = worldToScreenY(cache.originY * 8192 - 4096);
    const int clipLeft = dest->cl > 0 ? dest->cl : 0;
    const int clipRight = dest->cr < dest->w ? dest->cr : dest->w;
    const int clipTop = dest->ct > 0 ? dest->ct : 0;
    const int clipBottom = dest->cb < dest->h ? dest->cb : dest->h;
    const int firstY = top > clipTop ? top : clipTop;
    const int endY = top + from->h < clipBottom ? top + from->h : clipBottom;
    for (int y = firstY; y < endY; ++y) {
        const uint8_t* source = from->line[y - top];
        uint8_t* target = dest->line[y];
        for (const Run& run : cache.runs[pair][size_t(y - top)]) {
            int x0 = run.left + left, x1 = run.right + left;
            x0 = x0 > clipLeft ? x0 : clipLeft;
            x1 = x1 < clipRight ? x1 : clipRight;
            if (x0 < x1)
                copyRun(target + size_t(x0) * bytes, source + size_t(x0 - left) * bytes,
                        size_t(x1 - x0) * bytes);
        }
    }
}

}  // namespace

void drawBackLayers() {
    cache.readyThisFrame = prepareCache();
    if (!cache.readyThisFrame) {
        drawMapLayer(0);
        drawMapLayer(1);
        return;
    }
    copyPair(BackPair);
}

void drawFrontLayers() {
    // The back pair left out what this pair covers, so both come from the
    // same preparation.
    if (!cache.readyThisFrame && !prepareCache()) {
        drawMapLayer(2);
        drawMapLayer(3);
        return;
    }
    cache.readyThisFrame = false;
    copyPair(FrontPair);
}
