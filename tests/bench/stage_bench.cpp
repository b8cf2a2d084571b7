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

#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "stage/stage_files.h"
#include "stage/stage_load.h"
#include "stage/stage_map.h"

namespace {

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

StageEntry entryNamed(const char* name) {
    StageEntry entry = {};
    std::snprintf(entry.tileset, sizeof entry.tileset, "Bench");
    std::snprintf(entry.filename, sizeof entry.filename, "%s", name);
    return entry;
}

// A map whose every cell of every layer holds a drawn tile.
std::vector<uint8_t> benchMap(int width, int height) {
    MapImage map;
    map.width = width;
    map.height = height;
    for (int k = 0; k < MapLayerCount; ++k)
        for (int i = 0; i < width * height; ++i)
            map.layers[k].push_back(uint8_t(1 + (i * 7 + k * 13) % 64));
    return encodeMap(map);
}

// Writes stage 0 (40 x 30) and stage 1 (500 x 500) into a temporary folder
// that becomes the working directory.
std::string makeBenchStages() {
    char pattern[] = "/tmp/quill-bench.XXXXXX";
    std::string dir = mkdtemp(pattern);
    chdir(dir.c_str());
    mkdir("data", 0777);
    mkdir("data/Stage", 0777);
    writeBytes("data/dsmap.bin", encodeStageTable({entryNamed("Small"), entryNamed("Large")}));
    std::vector<uint8_t> attributes(AttributeCount, 0x41);
    attributes[0] = 0;
    writeBytes("data/Stage/Bench.pxa", attributes);
    writeBytes("data/Stage/Small.pxm", benchMap(40, 30));
    writeBytes("data/Stage/Large.pxm", benchMap(500, 500));
    for (const char* name : {"data/Stage/Small.pxe", "data/Stage/Large.pxe"})
        writeBytes(name, {'P', 'X', 'E', 0x10, 0, 0});
    for (const char* name : {"data/Stage/Small.tsc", "data/Stage/Large.tsc"})
        writeBytes(name, {});
    return dir;
}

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

// The game's own data folder, beside the sources.
std::string gameFolder() {
    std::string file = __FILE__;
    return file.substr(0, file.rfind("/tests/bench/")) + "/game";
}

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
