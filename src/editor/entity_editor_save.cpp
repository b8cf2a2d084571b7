// The entity editor's save: the working list becomes the stage's placement
// file and its loaded placement set.
#include <cstring>

#include "editor/entity_editor_local.h"
#include "runtime/log.h"
#include "stage/stage_load.h"

namespace {

void report(const std::string& text) {
    entityLocal.work.statusLine = text;
    logMessage(text.c_str());
}

}  // namespace

bool savePlacements() {
    const std::vector<Placement>& list = entityLocal.work.placements;
    if (list.size() > PlacementFileLimit) {
        report("Save failed: " + std::to_string(list.size()) +
               " placements, a placement file holds at most " +
               std::to_string(PlacementFileLimit));
        return false;
    }
    const std::string path = placementPath(-1);
    PlacementSet saved;
    std::memcpy(saved.header, "PXE", 3);
    saved.header[3] = PlacementVersionLayer;
    saved.entries = list;
    saved.count = int16_t(saved.entries.size());
    if (!writePlacements(saved, path)) {
        report("Save failed: " + path + " was left as it was");
        return false;
    }
    // The map editor's overlay shows the saved state; the live entities
    // change at the next load of the stage.
    currentPlacements() = saved;
    report("Saved " + path);
    return true;
}
