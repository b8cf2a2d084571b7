// The benchmarks' yardstick.
#include "bench_units.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <time.h>

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double plainBlitSeconds() {
    // Cached across calls, so the blit is timed only on the first call; zero means not yet
    // measured.
    static double seconds = 0;
    if (seconds > 0)
        return seconds;
    BITMAP* from = create_bitmap(1280, 800);
    BITMAP* to = create_bitmap(1280, 800);
    clear_to_color(from, makecol(40, 80, 120));
    // The first copies touch the pages of both bitmaps; they are not timed.
    for (int i = 0; i < 20; ++i)
        blit(from, to, 0, 0, 0, 0, 1280, 800);
    const int copies = 500;
    const double start = threadSeconds();
    for (int i = 0; i < copies; ++i) {
        blit(from, to, 0, 0, 0, 0, 1280, 800);
        // Forces the copies to memory so the compiler cannot drop blits whose result is never
        // read.
        benchmark::ClobberMemory();
    }
    // Averages the timed copies: for example, 0.5 s of thread time over 500 copies gives 1 ms per
    // copy.
    seconds = (threadSeconds() - start) / copies;
    destroy_bitmap(from);
    destroy_bitmap(to);
    return seconds;
}
