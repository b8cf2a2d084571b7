// The program's entry: start up, play, shut down.
#include <allegro.h>

#include "input_audio/music.h"
#include "runtime/game_loop.h"
#include "runtime/startup.h"

int main() {
    startUp();
    // The title screen starts the song once it exists; until then the game
    // starts right away with the title song.
    playSong();
    runGame();
    shutDown();
    return 0;
}
END_OF_MAIN()
