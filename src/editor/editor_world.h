// The editors' part of a world's snapshot: what a world keeps of its editors
// while another world runs. Each world has its own map-editor undo history
// and its own entity-editor working list and selection; the brush, the
// panels' choices and the clipboard stay shared by all worlds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/tile_ops.h"
#include "entity/placements.h"

struct EditorWorldState {
    std::vector<TileBlock> undoHistory;  // the map editor's, oldest first
    size_t undoPosition = 0;
    bool hasPlacements = false;          // the working list has unsaved changes
    std::vector<Placement> placements;   // the working list, when it has
    std::vector<int32_t> selection;      // its selected indices, in order
};

// Takes the live editor state into s: the undo history is moved (the live
// one is left empty); the entity editor's selection is copied, and so is its
// working list when it differs from the loaded placement set.
void saveEditorWorld(EditorWorldState& s);

// After the world's stage was loaded again: puts s back into the editors and
// empties s. A working list with a placement outside the reloaded map (the
// map was resized meanwhile) is left out with a log line naming the stage;
// without a carried list the editor works on the reloaded set, keeping the
// selection of the placements it still holds. A stroke or picker drag of
// another world is dropped.
void restoreEditorWorld(EditorWorldState& s, int32_t stage);
