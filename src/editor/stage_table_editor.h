// The stage-table dialog: edits the current stage's entry (tileset, map file,
// background, scroll type, entity sheets, boss number and display name) in
// memory; the map editor's Save writes it out.
#pragma once

#include <string>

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
    StageDialogYield = 18,
    StageDialogMessage = 19,  // why Confirm refused the names
    StageDialogCount = 20,
};

// Start-up: the dialog's colours, the two text fields black on white.
void colourStageTableDialog();
DIALOG* stageTableDialog();

// Shows the entry in the dialog. A name missing from its file list is shown
// as an extra last entry of that list, selected, and kept unless another
// entry is chosen.
void loadStageDialog(const StageEntry& entry);
// Stores the dialog's choices into the entry. A text field the author left
// unchanged leaves the entry's bytes as they were; an edited one stores the
// whole UTF-8 characters that fit.
void storeStageDialog(StageEntry& entry);

// Loads the dialog from the current stage's entry, runs it until Confirm,
// Escape or the program's end, and stores it back either way; Confirm
// refuses a file or tileset name the stage could not be loaded with, and
// closing otherwise keeps the entry's old names. Returns why the names were
// refused, or "".
std::string editStageEntry();
// The function that runs the dialog (popup_dialog; tests replace it).
void setStageDialogRunner(int (*runner)(DIALOG* dialog, int focus));
