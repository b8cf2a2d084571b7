// Costs of the stage module: drawing the four layers of a small and of a
// large map at the same camera position (the large one must cost about the
// same, since only the cells in view are visited), and loading the demo
// game's stages (a logic tick is 20 ms: a load of t microseconds takes
// t / 20000 ticks).
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_stages.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "stage/stage_files.h"
#include "stage/stage_load.h"
#include "stage/stage_map.h"

namespace {

void drawFourLayers(benchmark::State& state) {
    char previous[4096];
    getcwd(previous, sizeof previous);
    std::string dir = makeBenchStages();
    loadStageTable();
    loadStage(int(state.range(0)));
    BITMAP* tileset = create_bitmap(512, 512);
    clear_to_color(tileset, makecol(90, 120, 60));
    setSurface(SurfaceTileset, tileset);
    setBackBuffer(create_bitmap(1280, 800));
    resetCamera();
    setCameraPosition(0, 0);
    for (auto _ : state) {
        for (int k = 0; k < 4; ++k)
            drawMapLayer(k);
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(mapWidth()) + "x" + std::to_string(mapHeight()));
    setSurface(SurfaceTileset, nullptr);
    setBackBuffer(nullptr);
    chdir(previous);
    std::system(("rm -rf '" + dir + "'").c_str());
}
BENCHMARK(drawFourLayers)->Name("stage_draw_four_layers")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
