// Cost of one entity update tick with the behaviour routines at work: four
// full lists (1600 entities) of a mix of smoke puffs, experience drops,
// watchers, shots, bats, villagers and the scripted character on the tide
// caves stage of the game, with a player among them, placed over the whole
// stage or only where they could stand. Reported per tick and as a multiple
// of one plain 1280 x 800 memory blit ("blits"). Both are timed in the
// thread's CPU time, so a busy machine skews them less.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <loadpng.h>
#include <unistd.h>

#include <cstdlib>

#include "bench_units.h"
#include "entity/entity.h"
#include "entity/entity_table.h"
#include "player/player.h"
#include "stage/stage_load.h"
#include "stage/stage_map.h"
#include "stage/stage_table.h"

namespace {

const int TicksPerRound = 40;  // a smoke puff's longest life
const int PerList = 400;

void loadCaves() {
    register_png_file_type();
    char previous[4096];
    if (!getcwd(previous, sizeof previous) || chdir(QUILL_SOURCE_DIR "/game") != 0)
        std::abort();
    loadStageTable();
    loadEntityTable(PerList);
    loadStage(3);
    if (chdir(previous) != 0)
        std::abort();
}

// Whether the entity's tile block (its tile and the ones right of and below
// it) holds nothing that collides: no wall, slope or water.
bool inOpenAir(int tx, int ty) {
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
            if (attributeAt(tx + dx, ty + dy) != 0)
                return false;
    return true;
}

// 400 entities per list spread over the stage, kinds and states mixed; with
// openAir, each is moved on, row by row, to the next cell in open air, as
// the stage's own entities stand.
void fillLists(bool openAir) {
    struct Sort {
        EntityKind kind;
        int32_t state, direction, xVel, yVel;
    };
    const Sort sorts[] = {
        {4, 0, 0, 0, 0},     {4, 0, 2, 1000, -300}, {1, 0, 0, 0, 0},   {5, 0, 0, 0, 0},
        {5, 2, 2, 0, 0},     {14, 0, 2, 700, 0},    {31, 0, 0, 0, 0},  {31, 5, 1, 0, 0},
        {61, 9, 2, 0, 0},    {61, 1, 0, 0, 0},      {221, 0, 0, 0, 0}, {240, 4, 1, 0, 0},
    };
    const int count = int(sizeof sorts / sizeof sorts[0]);
    clearEntities();
    std::srand(1);
    for (EntityLayer layer = 0; layer < EntityLayerCount; ++layer) {
        for (int i = 0; i < PerList; ++i) {
            const Sort& s = sorts[(i + layer) % count];
            int tx = 1 + (i * 7 + layer * 3) % (mapWidth() - 2);
            int ty = 1 + (i / 7 + layer) % (mapHeight() - 2);
            for (int step = 0; openAir && !inOpenAir(tx, ty) && step < mapWidth() * mapHeight();
                 ++step) {
                tx = tx + 1 < mapWidth() - 2 ? tx + 1 : 1;
                if (tx == 1)
                    ty = ty + 1 < mapHeight() - 2 ? ty + 1 : 1;
            }
            spawnEntityFull(s.kind, tx * 8192, ty * 8192, s.xVel, s.yVel, s.direction, layer, 0, 0,
                            s.state);
        }
    }
}

void updateTicks(benchmark::State& state, bool openAir) {
    loadCaves();
    const double blit = plainBlitSeconds() * 1e6;
    Player player;
    player.x = mapWidth() / 2 * 8192;
    player.y = mapHeight() / 2 * 8192;
    setCurrentPlayer(&player);
    double spentTotal = 0;
    int64_t ticks = 0;
    int64_t entities = 0;
    for (auto _ : state) {
        fillLists(openAir);
        entities += countEntities();
        const double start = threadSeconds();
        for (int t = 0; t < TicksPerRound; ++t)
            updateEntities();
        const double spent = threadSeconds() - start;
        state.SetIterationTime(spent / TicksPerRound);
        spentTotal += spent * 1e6;
        ticks += TicksPerRound;
    }
    state.counters["entities"] = double(entities) / double(state.iterations());
    state.counters["blits"] = spentTotal / double(ticks) / blit;
    setCurrentPlayer(nullptr);
    clearEntities();
}
// Entities placed over the whole stage: 40% of them stand in or beside the
// rock, where the tile collision works hardest.
void behaviourUpdateTick(benchmark::State& state) {
    updateTicks(state, false);
}
BENCHMARK(behaviourUpdateTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same entities where they could stand: each starts in open air.
void behaviourUpdateTickOpenAir(benchmark::State& state) {
    updateTicks(state, true);
}
BENCHMARK(behaviourUpdateTickOpenAir)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
