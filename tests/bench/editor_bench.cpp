// Costs of the map editor's heavy operations on a 1024 x 1024 layer: flood
// fill and replace with a 2 x 2 brush, and one editor frame at 0.25x; and of
// the entity editor's selection near the placement limit. Each reports its
// cost in logic ticks (20 ms) and in plain 1280 x 800 blits.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_units.h"
#include "editor/editor_frame.h"
#include "editor/editor_state.h"
#include "editor/entity_editor.h"
#include "editor/map_editor.h"
#include "input_audio/input.h"
#include "editor/tile_ops.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "stage/stage_map.h"

namespace {

const int Side = 1024;
const double TickSeconds = 0.020;

double secondsSince(double start) {
    return threadSeconds() - start;
}

// Adds the "ticks" and "blits" counters from the time spent per iteration.
void report(benchmark::State& state, double seconds) {
    double each = seconds / double(state.iterations());
    state.counters["ticks"] = each / TickSeconds;
    state.counters["blits"] = each / plainBlitSeconds();
}

TileBlock brush2x2() {
    TileBlock b;
    b.w = b.h = 2;
    b.tiles = {1, 2, 3, 4};
    return b;
}

void fillLayer(benchmark::State& state) {
    std::vector<uint8_t> cells(size_t(Side) * Side);
    LayerView layer{cells.data(), Side, Side};
    TileBlock brush = brush2x2();
    double seconds = 0;
    for (auto _ : state) {
        std::memset(cells.data(), 0, cells.size());
        double start = threadSeconds();
        floodFill(layer, Side / 2, Side / 2, brush);
        seconds += secondsSince(start);
        benchmark::ClobberMemory();
    }
    report(state, seconds);
}
BENCHMARK(fillLayer)->Name("editor_fill_1024x1024_brush_2x2")->Unit(benchmark::kMillisecond);

void replaceLayer(benchmark::State& state) {
    std::vector<uint8_t> cells(size_t(Side) * Side);
    LayerView layer{cells.data(), Side, Side};
    TileBlock brush = brush2x2();
    double seconds = 0;
    for (auto _ : state) {
        std::memset(cells.data(), 0, cells.size());
        double start = threadSeconds();
        replaceTiles(layer, 0, 0, brush);
        seconds += secondsSince(start);
        benchmark::ClobberMemory();
    }
    report(state, seconds);
}
BENCHMARK(replaceLayer)->Name("editor_replace_1024x1024_brush_2x2")->Unit(benchmark::kMillisecond);

// A frame of the editor at 0.25x over a 1024 x 1024 map of drawn tiles, with
// the panel, presented onto a memory screen.
void editorFrame(benchmark::State& state) {
    createEmptyMap(Side, Side);
    for (int k = 0; k < 4; ++k) {
        uint8_t* cells = layerCells(k);
        for (size_t i = 0; i < size_t(Side) * Side; ++i)
            cells[i] = uint8_t(1 + (i * 7 + size_t(k) * 13) % 200);
    }
    BITMAP* tileset = create_bitmap(512, 512);
    clear_to_color(tileset, makecol(90, 120, 60));
    setSurface(SurfaceTileset, tileset);
    BITMAP* parts = create_bitmap(256, 64);
    clear_to_color(parts, makecol(200, 200, 200));
    setSurface(SurfaceDebugParts, parts);
    setBackBuffer(create_bitmap(1280, 800));
    // The dialog manager acquires the screen around each drawn object.
    BITMAP* fakeScreen = create_bitmap(1280, 800);
    screen = fakeScreen;
    resetCamera();
    setCameraLimits(Side, Side);
    setCameraPosition(4000000, 3000000);
    setEditorMode(EditorMap);
    setEditorZoom(8);
    gui_set_screen(backBuffer());
    setActivePanel(mapEditorPanel(), MapPanelCount);
    double seconds = 0;
    for (auto _ : state) {
        double start = threadSeconds();
        drawMapEditorFrame();
        presentFrameOnto(fakeScreen);
        seconds += secondsSince(start);
        benchmark::ClobberMemory();
    }
    report(state, seconds);
    setActivePanel(nullptr, 0);
    setEditorMode(EditorPlaying);
    setEditorZoom(32);
    gui_set_screen(nullptr);
    screen = nullptr;
    destroy_bitmap(fakeScreen);
    releaseSurfaces();
}
BENCHMARK(editorFrame)->Name("editor_frame_0.25x_1024x1024")->Unit(benchmark::kMillisecond);

// One entity-editor tick with the mouse on tile (tx, ty) at 1x.
void entityTick(int tx, int ty, int buttons, int heldKey) {
    mouse_x = tx * 32 + 16;
    mouse_y = ty * 32 + 16;
    mouse_b = buttons;
    key[heldKey] = 1;
    pollGameInput();
    pollEntryKeys();
    entityEditorLogic();
    key[heldKey] = 0;
}

// 30,000 placements of one kind on a 200 x 200 map: a Shift-click selects
// them all, a right drag moves them so that the last one selected follows
// the mouse, a click empties the selection.
void entitySelection(benchmark::State& state) {
    const int count = 30000;
    createEmptyMap(200, 200);
    std::vector<Placement> placements(count);
    for (int i = 0; i < count; ++i) {
        placements[size_t(i)].tileX = int16_t(1 + i % 150);
        placements[size_t(i)].tileY = int16_t(1 + i / 150);
        placements[size_t(i)].kind = 5;
        placements[size_t(i)].index = i;
    }
    resetCamera();
    setEditorZoom(32);
    setActivePanel(entityEditorPanel(), EntityPanelCount);
    restoreEditorPlacements(placements, {});
    double seconds = 0;
    for (auto _ : state) {
        double start = threadSeconds();
        entityTick(1, 1, 1, KEY_LSHIFT);
        entityTick(1, 1, 0, KEY_LSHIFT);
        entityTick(1, 1, 2, KEY_ALT);
        entityTick(2, 1, 2, KEY_ALT);
        entityTick(2, 1, 0, KEY_ALT);
        entityTick(0, 0, 1, KEY_ALT);
        entityTick(0, 0, 0, KEY_ALT);
        seconds += secondsSince(start);
        const Placement& lead = entityEditor().placements.back();
        if (lead.tileX != 2 || lead.tileY != 1)
            state.SkipWithError("the selection did not move");
        restoreEditorPlacements(placements, {});
    }
    report(state, seconds);
    setActivePanel(nullptr, 0);
}
BENCHMARK(entitySelection)->Name("entity_editor_select_and_move_30000")->Unit(benchmark::kMillisecond);

}  // namespace
