// Costs of the frame's fixed work at 1280 x 800, 24 bits: presenting,
// background tiling, a floor frame and the debug panel, against plain and
// masked full-screen copies.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "editor/debug_overlay.h"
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

// A panel image like the game's: opaque, with a mask-coloured window over
// the game view.
void setUpPanel() {
    BITMAP* panel = create_bitmap(1280, 800);
    clear_to_color(panel, colour(panel, 30, 35, 60));
    rectfill(panel, 0, 0, 639, 479, colour(panel, 255, 0, 255));
    setSurface(SurfaceDebugFrame, panel);
    setBackBuffer(create_bitmap(1280, 800));
    clearBackBuffer();
}

// The panel as the overlay draws it (numbers included), at a slide offset.
void debugOverlay(benchmark::State& state) {
    setUpPanel();
    setPanelX(int32_t(state.range(0)));
    for (auto _ : state) {
        drawDebugOverlay();
        benchmark::ClobberMemory();
    }
    setPanelX(0);
    releaseSurfaces();
}
BENCHMARK(debugOverlay)->Name("debug_overlay_at_panel_x")->Arg(0)->Arg(383)->Arg(766);

// The same picture as one masked copy of the whole image.
void maskedPanel(benchmark::State& state) {
    setUpPanel();
    for (auto _ : state) {
        draw_sprite(backBuffer(), surface(SurfaceDebugFrame), 0, 0);
        benchmark::ClobberMemory();
    }
    releaseSurfaces();
}
BENCHMARK(maskedPanel)->Name("unit_masked_panel_copy");

}  // namespace
