// Cost of one world switch: saving the leaving world's snapshot and restoring
// the arriving one's, whose stage is reloaded from disk and overlaid with its
// saved layers. Each iteration is one switch, alternating between two worlds
// on different stages, timed by the wall clock since the loads wait on files
// (a switch of t ms costs t / 20 logic ticks). Arg 0: the demo game's stages 0 and 15 with their
// pictures; arg 1: a 40 x 30 and a 500 x 500 generated map.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "bench_stages.h"
#include "entity/entity.h"
#include "runtime/world_slots.h"
#include "stage/stage_load.h"
#include "stage/stage_map.h"
#include "stage/stage_table.h"

namespace {

void switchWorlds(benchmark::State& state) {
    char previous[4096];
    getcwd(previous, sizeof previous);
    bool demo = state.range(0) == 0;
    std::string dir;
    if (demo) {
        if (chdir(gameFolder().c_str()) != 0) {
            state.SkipWithError("no game folder");
            return;
        }
    } else {
        dir = makeBenchStages();
    }
    loadStageTable();
    const int stages[2] = {0, demo ? 15 : 1};
    WorldSnapshot worlds[2];
    for (int w = 0; w < 2; ++w) {
        loadStage(stages[w]);
        // A few dozen entities per world, as a stage in play has.
        for (int i = 0; i < 40; ++i) {
            Entity entity;
            entity.x = i * 8192;
            entityList(i % 4).push_back(entity);
        }
        saveSnapshot(worlds[w]);
    }
    int running = 1;
    for (auto _ : state) {
        saveSnapshot(worlds[running]);
        running = 1 - running;
        restoreSnapshot(worlds[running]);
    }
    state.SetLabel(std::to_string(worlds[0].layerWidth) + "x" + std::to_string(worlds[0].layerHeight) +
                   " <-> " + std::to_string(worlds[1].layerWidth) + "x" +
                   std::to_string(worlds[1].layerHeight));
    clearEntities();
    chdir(previous);
    if (!dir.empty())
        std::system(("rm -rf '" + dir + "'").c_str());
}
BENCHMARK(switchWorlds)->Name("world_switch")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
