// Cost of a stage picture: reading the largest demo stage's files, drawing
// its whole map and encoding the PNG, as "quill-map render" does (less the
// final write). Arg 0 draws the map alone, arg 1 adds the placements, the
// tile types and the grid. It should stay well under a second.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_stages.h"
#include "stage/stage_map.h"
#include "stage_render.h"

namespace {

// The demo stage with the most tiles.
bool largestStage(StageFiles& largest) {
    std::vector<StageEntry> entries;
    std::string error;
    if (!readGameStageTable(gameFolder(), entries, error))
        return false;
    int64_t most = -1;
    for (size_t n = 0; n < entries.size(); ++n) {
        StageFiles files;
        StageData data;
        if (!stageOfTable(gameFolder(), entries, int(n), files, error) ||
            !readStageData(files, false, data, error))
            return false;
        if (int64_t(data.map.width) * data.map.height > most) {
            most = int64_t(data.map.width) * data.map.height;
            largest = files;
        }
    }
    return most > 0;
}

void renderLargestStage(benchmark::State& state) {
    StageFiles files;
    if (!largestStage(files)) {
        state.SkipWithError("no game folder");
        return;
    }
    RenderOptions options;
    options.entities = options.attributes = options.grid = state.range(0) == 1;
    std::string error;
    size_t bytes = 0;
    for (auto _ : state) {
        if (!loadStageForRender(files, options, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        BITMAP* picture = renderStage(options);
        bytes = encodePng(picture).size();
        destroy_bitmap(picture);
    }
    state.SetLabel(files.fileName + " " + std::to_string(mapWidth()) + "x" +
                   std::to_string(mapHeight()) + ", " + std::to_string(bytes) + " bytes");
}
BENCHMARK(renderLargestStage)->Name("render_largest_demo_stage")->Arg(0)->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
