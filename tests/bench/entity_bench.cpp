// Cost of one entity update tick with four full lists (1600 entities of a
// kind without a routine) on a 100 x 100 map, next to one full-screen
// 1280 x 800 memory blit, the yardstick of a frame's work.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>

#include "entity/entity.h"
#include "player/player.h"
#include "stage/stage_map.h"

namespace {

const EntityKind IdleKind = 2;  // a kind whose routine does nothing

// A map with a floor of solid blocks, slopes and water every few rows, and
// 400 entities per list spread over it with 16 x 16 pixel boxes.
void setUpWorld() {
    createEmptyMap(100, 100);
    setAttribute(1, 0x41);
    setAttribute(2, 0x55);
    setAttribute(3, 0x60);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            setTile(y % 10 == 9 ? 1 : (y % 10 == 8 && x % 4 == 0) ? 2 : (y % 10 == 7 ? 3 : 0), x, y, 2);
    clearEntities();
    setLayerCapacity(400);
    for (EntityLayer layer = 0; layer < 4; ++layer) {
        for (int i = 0; i < 400; ++i) {
            Entity* e = spawnEntity(IdleKind, (i % 100) * 8192 + 1000, (i / 100 + layer * 4) * 8192 * 2,
                                    0, 0, 0, nullptr, layer);
            e->hitFront = e->hitBack = e->hitTop = e->hitBottom = 8 * 512;
            e->bits = (i % 3 == 0) ? uint32_t(Solid) : 0u;
        }
    }
}

void entityUpdateTick(benchmark::State& state) {
    setUpWorld();
    Player player;
    setCurrentPlayer(&player);
    for (auto _ : state)
        updateEntities();
    state.counters["entities"] = countEntities();
    setCurrentPlayer(nullptr);
    clearEntities();
}
BENCHMARK(entityUpdateTick)->Unit(benchmark::kMicrosecond);

void fullScreenBlit(benchmark::State& state) {
    BITMAP* from = create_bitmap(1280, 800);
    BITMAP* to = create_bitmap(1280, 800);
    clear_to_color(from, makecol(40, 80, 120));
    for (auto _ : state) {
        blit(from, to, 0, 0, 0, 0, 1280, 800);
        benchmark::ClobberMemory();
    }
    destroy_bitmap(from);
    destroy_bitmap(to);
}
BENCHMARK(fullScreenBlit)->Unit(benchmark::kMicrosecond);

}  // namespace
