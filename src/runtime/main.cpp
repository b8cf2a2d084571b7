// The program's entry: start up, play, shut down.
#include <allegro.h>

#include "runtime/game_loop.h"
#include "runtime/startup.h"

int main() {
    startUp();
    runGame();
    shutDown();
    return 0;
}
END_OF_MAIN()
