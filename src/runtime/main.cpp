// The program's entry: start up, run the title screen, shut down.
#include <allegro.h>

#include "runtime/startup.h"
#include "runtime/title_screen.h"
#include "stage/stage_load.h"

int main() {
    startUp();
    loadStage(0);
    titleScreen();
    shutDown();
    return 0;
}
END_OF_MAIN()
