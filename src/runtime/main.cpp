// The program's entry: start up, run the six worlds, shut down.
#include <allegro.h>

#include "input_audio/music.h"
#include "runtime/startup.h"
#include "runtime/world_slots.h"
#include "stage/stage_load.h"

int main() {
    startUp();
    loadStage(0);
    // Every title screen restarts the current song. The song number starts at
    // 0, whose song is not supplied, so the title song is selected here.
    setSong(SongMimi);
    runWorldSlots();
    shutDown();
    return 0;
}
END_OF_MAIN()
