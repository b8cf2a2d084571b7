// Costs of the frame's fixed work at 1280 x 800, 24 bits: presenting,
// background tiling and a floor frame, against one plain full-screen blit.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "gfx/background.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"

namespace {

int colour(BITMAP* bitmap, int r, int g, int b) {
    return makecol_depth(bitmap_color_depth(bitmap), r, g, b);
}

// A 64x64 background with a magenta hole, and a 1280x800 back buffer.
void setUpFrame(int32_t mode) {
    BITMAP* image = create_bitmap(64, 64);
    clear_to_color(image, colour(image, 40, 60, 90));
    rectfill(image, 16, 16, 47, 47, colour(image, 255, 0, 255));
    setSurface(SurfaceBackground, image);
    setBackBuffer(create_bitmap(1280, 800));
    clearBackBuffer();
    setBackgroundMode(mode);
    resetCamera();
    setCameraLimits(1000, 1000);
    setCameraPosition(123456, 65432);
}

void plainBlit(benchmark::State& state) {
    setUpFrame(0);
    drawBackground();
    BITMAP* dest = create_bitmap(1280, 800);
    for (auto _ : state) {
        blit(backBuffer(), dest, 0, 0, 0, 0, 1280, 800);
        benchmark::ClobberMemory();
    }
    destroy_bitmap(dest);
    releaseSurfaces();
}
BENCHMARK(plainBlit)->Name("unit_plain_blit_1280x800");

void present(benchmark::State& state) {
    setUpFrame(0);
    drawBackground();
    BITMAP* fakeScreen = create_bitmap(1280, 800);
    for (auto _ : state) {
        presentFrameOnto(fakeScreen);
        benchmark::ClobberMemory();
    }
    destroy_bitmap(fakeScreen);
    releaseSurfaces();
}
BENCHMARK(present)->Name("present_frame");

void background(benchmark::State& state) {
    setUpFrame(int32_t(state.range(0)));
    for (auto _ : state) {
        drawBackground();
        benchmark::ClobberMemory();
    }
    releaseSurfaces();
}
BENCHMARK(background)->Name("background_64x64_mode")->Arg(0)->Arg(1)->Arg(2);

void floorFrame(benchmark::State& state) {
    setUpFrame(1);
    BITMAP* fakeScreen = create_bitmap(1280, 800);
    for (auto _ : state) {
        clearBackBuffer();
        drawBackground();
        presentFrameOnto(fakeScreen);
        benchmark::ClobberMemory();
    }
    destroy_bitmap(fakeScreen);
    releaseSurfaces();
}
BENCHMARK(floorFrame)->Name("floor_frame_clear_background_present");

}  // namespace
