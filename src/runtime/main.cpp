// The program's entry: start up, play, shut down.
#include <allegro.h>

#include "runtime/game_loop.h"
#include "runtime/startup.h"
#include "stage/stage_load.h"

int main() {
    startUp();
    loadStage(0);
    runGame();
    shutDown();
    return 0;
}
END_OF_MAIN()
