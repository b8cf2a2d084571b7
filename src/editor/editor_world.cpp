// Saving and restoring the editors' per-world state with a world's snapshot.
#include "editor/editor_world.h"

#include "editor/entity_editor.h"
#include "editor/map_editor.h"
#include "runtime/log.h"
#include "stage/stage_map.h"

namespace {

// The number of placements outside the loaded map.
size_t placementsOutsideMap(const std::vector<Placement>& placements) {
    size_t outside = 0;
    // A placement counts as outside when either coordinate is negative or reaches the map's width
    // or height, e.g. tileX 30 on a map 30 tiles wide.
    for (const Placement& p : placements) {
        if (p.tileX < 0 || p.tileX >= mapWidth() || p.tileY < 0 || p.tileY >= mapHeight())
            ++outside;
    }
    return outside;
}

// Every field takes part, index and layer included, so a list that differs only in an index still
// counts as changed.
bool samePlacement(const Placement& a, const Placement& b) {
    return a.tileX == b.tileX && a.tileY == b.tileY && a.flagId == b.flagId &&
           a.event == b.event && a.kind == b.kind && a.bits == b.bits && a.layer == b.layer &&
           a.index == b.index;
}

// Order matters: the same entries in another order count as different, and the whole list is
// carried.
bool samePlacements(const std::vector<Placement>& a, const std::vector<Placement>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!samePlacement(a[i], b[i]))
            return false;
    }
    return true;
}

}  // namespace

void saveEditorWorld(EditorWorldState& s) {
    MapEditorState& map = mapEditor();
    s.undoHistory = std::move(map.undoHistory);
    s.undoPosition = map.undoPosition;
    // The moved-from vector is only valid, not known to be empty, so it is cleared explicitly.
    map.undoHistory.clear();
    map.undoPosition = 0;
    // Only a list with unsaved changes is carried: an unchanged one is the
    // stage's file, which the reload reads again (saved meanwhile, perhaps,
    // by another world).
    syncEditorPlacements();
    const EntityEditorState& editor = entityEditor();
    s.hasPlacements = !samePlacements(editor.placements, currentPlacements().entries);
    s.placements.clear();
    if (s.hasPlacements)
        s.placements = editor.placements;
    s.selection = editor.selection;
}

void restoreEditorWorld(EditorWorldState& s, int32_t stage) {
    MapEditorState& map = mapEditor();
    map.undoHistory = std::move(s.undoHistory);
    map.undoPosition = s.undoPosition;
    map.strokePending = false;
    map.pickerDragging = false;
    s.undoHistory.clear();
    // One placement outside is enough to drop the whole carried list: after a map shrinks from 40
    // to 30 tiles wide, a single placement at tileX 35 discards every unsaved edit of that world.
    size_t outside = s.hasPlacements ? placementsOutsideMap(s.placements) : 0;
    if (outside > 0) {
        logMessagef("Stage %d is now %d x %d tiles: the world's unsaved placements were "
                    "left out (%zu of them lie outside)",
                    int(stage), int(mapWidth()), int(mapHeight()), outside);
        // The editor then falls back, through the usual sync, to the set the reload read from the
        // stage file.
        syncEditorPlacements();
    } else if (s.hasPlacements) {
        restoreEditorPlacements(std::move(s.placements), std::move(s.selection));
    } else {
        restoreEditorPlacements(currentPlacements().entries, std::move(s.selection));
    }
    // Emptying s means a second restore without a save in between carries nothing stale.
    s.hasPlacements = false;
    s.placements.clear();
    s.selection.clear();
}
