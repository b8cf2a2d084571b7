// What the entity editor's files share: its one state record, the panel's
// objects and the functions that pass between the panel, the dialog
// procedures, the canvas, the drawing and the save.
#pragma once

#include <allegro.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "editor/entity_editor.h"
#include "editor/entity_info.h"
#include "editor/numeric_field.h"

const int32_t NoPlacement = -1;
const int PickerRowHeight = 64;
const int PickerViewW = 452, PickerViewH = 279;
const int RepeatTicks = 11;          // list and picker auto-scroll pace
const int PickerDragging = D_USER;   // in the picker's flags
const int ChooserRow = 8;

// Which kind the picker highlights: its category, subcategory and row.
struct PickerChoice {
    int category, subcategory, row;
    bool operator==(const PickerChoice& o) const {
        return category == o.category && subcategory == o.subcategory && row == o.row;
    }
};

// What loadPanel put into the panel, so that a part of the panel writes back
// into the placement only once the author has changed it: a value the field
// cannot show whole (an event above 9999, a layer above 9) or a kind the
// picker does not list stays as it was.
struct PanelShown {
    int32_t index = NoPlacement;  // the placement shown; NoPlacement: load it again
    char event[NumericFieldBufferSize] = "";
    char flagId[NumericFieldBufferSize] = "";
    char layer[NumericFieldBufferSize] = "";
    uint16_t bits = 0;
    PickerChoice choice = {0, 0, 0};
    bool eventEdited = false, flagIdEdited = false, layerEdited = false;
    bool bitsEdited = false, kindEdited = false;
};

struct EntityEditorLocal {
    EntityEditorState work;              // the public part: list, selection, chooser
    std::unordered_set<int32_t> selected;  // the indices of work.selection
    PanelShown shown;
    BITMAP* pickerView = nullptr;        // the picker's rows, drawn off screen
    int repeatCounter = 0;               // ticks a list or the picker is held outside
};

extern EntityEditorLocal entityLocal;
extern DIALOG entityPanel[EntityPanelCount + 1];

// --- Dialog procedures (entity_editor_procs.cpp) ----------------------------
int entityListProc(int msg, DIALOG* d, int c);
int pickerProc(int msg, DIALOG* d, int c);
char* categoryName(int index, int* size);
char* subcategoryName(int index, int* size);
// The kinds of the selected category and subcategory, in picker order.
const std::vector<uint32_t>& pickerKinds();
void clampPickerScroll(DIALOG* picker);
// The kind's info entry, or null when the info file names no such kind.
const EntityInfo* infoOf(int32_t kind);

// --- Panel (entity_editor_panel.cpp) ----------------------------------------
PickerChoice pickerChoice();
// The panel's numbers and bits written back into p where the author changed
// them since the panel was loaded from p.
void applyPanelEdits(Placement& p);

// --- Canvas (entity_editor_canvas.cpp) ----------------------------------------
bool isSelected(int32_t index);
void clearSelection();
Placement* findPlacement(int32_t index);
void closeChooser();

// --- Drawing (entity_editor_draw.cpp) ---------------------------------------
// The chooser's room for the "(n) " in front of each name: 8 pixels a
// character, by the digits of the placement count.
int chooserIndexRoom(size_t placementCount);
