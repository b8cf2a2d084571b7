// The program's entry: start up, play, shut down.
#include <allegro.h>

#include "input_audio/music.h"
#include "runtime/game_loop.h"
#include "runtime/startup.h"
#include "stage/stage_load.h"

int main() {
    startUp();
    loadStage(0);
    // Until the title screen exists (it starts the song itself), the game
    // starts right away with the title song. The song number starts at 0,
    // whose song is not supplied, so the title song is selected here.
    setSong(SongMimi);
    playSong();
    runGame();
    shutDown();
    return 0;
}
END_OF_MAIN()
