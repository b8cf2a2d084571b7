// The program's entry: start up, run the six worlds, shut down.
#include <allegro.h>

#include "runtime/startup.h"
#include "runtime/world_slots.h"
#include "stage/stage_load.h"

int main() {
    startUp();
    loadStage(0);
    runWorldSlots();
    shutDown();
    return 0;
}
END_OF_MAIN()
