// Allegro's background thread on Unix, replaced by one that sleeps between
// its rounds instead of waking every millisecond.
#pragma once

// Puts this program's background thread in the library's place; call it
// before allegro_init. Does nothing on platforms without that thread.
void replaceBackgroundThread();
