// The benchmarks' yardstick: the processor time of the calling thread (so a
// busy machine inflates the figures less) and one plain full-screen copy.
#pragma once

// Seconds of processor time the calling thread has used.
double threadSeconds();

// Seconds of one plain 1280 x 800 memory blit at the current colour depth,
// averaged over many copies and measured once.
double plainBlitSeconds();
