// The stage-table dialog: edits the current stage's entry (tileset, map file,
// background, scroll type, entity sheets, boss number and display name) in
// memory; the map editor's Save writes it out.
#pragma once

#include "stage/stage_table.h"

struct DIALOG;

enum StageDialogObject {
    StageDialogBackground = 8,
    StageDialogTileset = 9,
    StageDialogSheet1 = 10,
    StageDialogSheet2 = 11,
    StageDialogScroll = 12,
    StageDialogMapName = 13,
    StageDialogFileName = 14,
    StageDialogBoss = 15,
    StageDialogConfirm = 16,
    StageDialogCount = 19,
};

// Start-up: the dialog's colours, the two text fields black on white.
void colourStageTableDialog();
DIALOG* stageTableDialog();

// Shows the entry in the dialog. A name missing from its file list is shown
// as an extra last entry of that list, selected, and kept unless another
// entry is chosen.
void loadStageDialog(const StageEntry& entry);
// Stores the dialog's choices into the entry.
void storeStageDialog(StageEntry& entry);

// Loads the dialog from the current stage's entry, runs it until Confirm or
// Escape, and stores it back either way.
void editStageEntry();
// The function that runs the dialog (popup_dialog; tests replace it).
void setStageDialogRunner(int (*runner)(DIALOG* dialog, int focus));
