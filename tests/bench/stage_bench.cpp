// Costs of the stage module: drawing the four layers of a small and of a
// large map tile by tile at the same camera position (the large one must
// cost about the same, since only the cells in view are visited), drawing
// them from the cache as the game frame does, each also in plain
// full-screen blits ("blits"), and loading the demo game's stages (a logic
// tick is 20 ms: a load of t microseconds takes t / 20000 ticks).
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_stages.h"
#include "bench_units.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "stage/stage_files.h"
#include "stage/stage_load.h"
#include "stage/stage_map.h"

namespace {

// The bench stage's map with an opaque 512 x 512 tileset and a 1280 x 800
// back buffer, clipped to the game view (640 x 480, as the frame clips it
// while the debug panel is shown) or not at all.
std::string setUpLayers(int stage, bool view) {
    std::string dir = makeBenchStages();
    loadStageTable();
    loadStage(stage);
    BITMAP* tileset = create_bitmap(512, 512);
    clear_to_color(tileset, makecol(90, 120, 60));
    setSurface(SurfaceTileset, tileset);
    setBackBuffer(create_bitmap(1280, 800));
    if (view)
        set_clip_rect(backBuffer(), 0, 0, 639, 479);
    resetCamera();
    setCameraPosition(0, 0);
    return dir;
}

void tearDownLayers(benchmark::State& state, const std::string& dir, const char* previous,
                    double seconds) {
    state.SetLabel(std::to_string(mapWidth()) + "x" + std::to_string(mapHeight()));
    state.counters["blits"] = seconds / double(state.iterations()) / plainBlitSeconds();
    setSurface(SurfaceTileset, nullptr);
    setBackBuffer(nullptr);
    chdir(previous);
    std::system(("rm -rf '" + dir + "'").c_str());
}

// Tile by tile: the drawing every cached frame must equal.
void drawFourLayers(benchmark::State& state) {
    char previous[4096];
    getcwd(previous, sizeof previous);
    std::string dir = setUpLayers(int(state.range(0)), false);
    plainBlitSeconds();
    const double start = threadSeconds();
    for (auto _ : state) {
        for (int k = 0; k < 4; ++k)
            drawMapLayer(k);
        benchmark::ClobberMemory();
    }
    tearDownLayers(state, dir, previous, threadSeconds() - start);
}
BENCHMARK(drawFourLayers)->Name("stage_draw_four_layers")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The four layers of the 40 x 30 map as the game frame draws them, from the
// cache, with the camera standing (argument 0) or moving at a walking pace,
// 3 pixels a frame across and 1 down (argument 1); in the game view or the
// whole back buffer (second argument 0 or 1).
void drawCachedLayers(benchmark::State& state) {
    char previous[4096];
    getcwd(previous, sizeof previous);
    const bool moving = state.range(0) != 0;
    std::string dir = setUpLayers(0, state.range(1) == 0);
    plainBlitSeconds();
    drawBackLayers();  // the first frame fills the cache
    drawFrontLayers();
    int32_t x = 0, y = 0, dx = 3 * 256, dy = 256;
    const double start = threadSeconds();
    for (auto _ : state) {
        if (moving) {
            x += dx;
            y += dy;
            dx = (x <= 0 || x >= 600 * 256) ? -dx : dx;
            dy = (y <= 0 || y >= 150 * 256) ? -dy : dy;
            setCameraPosition(x, y);
        }
        drawBackLayers();
        drawFrontLayers();
        benchmark::ClobberMemory();
    }
    tearDownLayers(state, dir, previous, threadSeconds() - start);
}
BENCHMARK(drawCachedLayers)
    ->Name("stage_draw_four_layers_cached")
    ->ArgNames({"moving", "whole"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void loadDemoStage(benchmark::State& state) {
    char previous[4096];
    getcwd(previous, sizeof previous);
    if (chdir(gameFolder().c_str()) != 0) {
        state.SkipWithError("no game folder");
        return;
    }
    loadStageTable();
    for (auto _ : state)
        loadStage(int(state.range(0)));
    state.SetLabel(std::to_string(mapWidth()) + "x" + std::to_string(mapHeight()));
    chdir(previous);
}
BENCHMARK(loadDemoStage)->Name("stage_load_demo")->Arg(0)->Arg(15)->Unit(benchmark::kMicrosecond);

}  // namespace
