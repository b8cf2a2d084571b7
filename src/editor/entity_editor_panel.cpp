// The entity editor's panel: its objects, the editor's steps as the frame
// runs them, and the panel's two ways with a placement — showing it, and
// writing back what the author changed.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "editor/editor_frame.h"
#include "editor/editor_state.h"
#include "editor/entity_editor_local.h"

// The one state record the editor's files share. Its shown.index set to NoPlacement is what makes
// the panel load a placement again.
EntityEditorLocal entityLocal;

namespace {

// The Save PXE button's callback, reached through the button's dp3. It drops savePlacements'
// result; the outcome reaches the author through the status line that the save sets.
void saveButton() {
    savePlacements();
}

// The text buffers the three numeric fields edit in place, reached through each field's dp.
// setFieldText writes them and panelText reads them back.
char eventText[NumericFieldBufferSize] = "0";
char flagText[NumericFieldBufferSize] = "0";
char layerText[NumericFieldBufferSize] = "0";

}  // namespace

#define TEXT(proc, x, y, label) {proc, x, y, 0, 0, 0, 0, 0, 0, 0, 0, (void*)label, nullptr, nullptr}
// d1 carries the field's character limit, which setFieldText also uses to cut the text it writes.
// Event and FlagID take 4 digits and Layer 1, so an event of 12345 shows as "1234".
#define FIELD(x, buffer, length) \
    {numericFieldProc, x, 465, 120, 20, 0, 0, 0, 0, length, 0, buffer, nullptr, nullptr}
// panelBits and loadPanel treat the object at EntityPanelBits + n as bit n. The order of these
// entries must therefore match the bit order and the EntityPanel* indices.
#define BIT(x, y, label) {editorCheckProc, x, y, 200, 16, 0, 0, 0, 0, 0, 0, (void*)label, nullptr, nullptr}

// The entry with a null procedure ends the dialog, as Allegro requires.
DIALOG entityPanel[EntityPanelCount + 1] = {
    TEXT(d_ctext_proc, 1000, 15, "Entity Editor"),
    TEXT(d_text_proc, 800, 40, "Entity Category"),
    TEXT(d_text_proc, 950, 40, "Subcategory"),
    TEXT(d_ctext_proc, 1000, 420, "Parameters"),
    TEXT(d_ctext_proc, 860, 450, "Event"),
    TEXT(d_ctext_proc, 1000, 450, "FlagID"),
    TEXT(d_ctext_proc, 1140, 450, "Layer"),
    TEXT(d_ctext_proc, 1000, 510, "Flags"),
    {editorScrollProc, 0, 784, 752, 16, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
    {editorScrollProc, 752, 0, 16, 784, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
    {entityListProc, 800, 55, 120, 30, 0, 0, 0, 0, 0, 0, (void*)categoryName, nullptr, nullptr},
    {entityListProc, 950, 55, 120, 30, 0, 0, 0, 0, 0, 0, (void*)subcategoryName, nullptr, nullptr},
    {pickerProc, 800, 100, 455, 300, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
    FIELD(800, eventText, 4),
    FIELD(950, flagText, 4),
    FIELD(1100, layerText, 1),
    BIT(800, 550, "Solid"),
    BIT(800, 570, "No Tile 44"),
    BIT(800, 590, "Invincible"),
    BIT(800, 610, "Ignore Solid"),
    BIT(800, 630, "Bouncy Top"),
    BIT(800, 650, "Shootable"),
    BIT(800, 670, "Special Solid"),
    BIT(800, 690, "No Rear/Top Att"),
    BIT(1000, 550, "TSC on Contact"),
    BIT(1000, 570, "TSC on Death"),
    BIT(1000, 590, "\"!\" Flag"),
    BIT(1000, 610, "Create if FlagID"),
    BIT(1000, 630, "Direction Flag"),
    BIT(1000, 650, "Interactable"),
    BIT(1000, 670, "No Create if FlagID"),
    BIT(1000, 690, "Show Damage #"),
    {editorButtonProc, 800, 740, 80, 20, 0, 0, 0, 0, 0, 0, (void*)"Save PXE", nullptr,
     (void*)&saveButton},
    {nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
};

#undef TEXT
#undef FIELD
#undef BIT

namespace {

// A reopened editor shows a placement still selected afresh at its first
// tick, since opening restarts the picker.
void startEntityEditor() {
    syncEditorPlacements();
    entityLocal.shown.index = NoPlacement;
}

void endEntityEditor() {
    // Clears a thumb drag still held when the editor closed, so it does not resume when the editor
    // opens again.
    entityPanel[EntityPanelPicker].flags &= ~PickerDragging;
}

void setFieldText(char* buffer, DIALOG& field, const char* text) {
    // %.*s copies at most d1 characters, so a 65535 event becomes "6553". d2 then gets the kept
    // text's length.
    std::snprintf(buffer, NumericFieldBufferSize, "%.*s", field.d1, text);
    field.d2 = int(std::strlen(buffer));
}

const char* panelText(int object) {
    return static_cast<const char*>(entityPanel[object].dp);
}

// Packs the 16 check boxes, with bit n taken from object EntityPanelBits + n. With only the first
// and third boxes ticked, the result is 0x0005.
uint16_t panelBits() {
    uint16_t bits = 0;
    for (int bit = 0; bit < 16; ++bit) {
        if (entityPanel[EntityPanelBits + bit].flags & D_SELECTED)
            bits = uint16_t(bits | (1u << bit));
    }
    return bits;
}

int16_t fieldValue(int object) {
    return int16_t(numericFieldValue(entityPanel[object]));
}

// The kind the picker highlights into p; nothing when it highlights none.
void storePickedKind(Placement& p) {
    // The row comes from the picker's d1. If that row lies outside the listed kinds, for example
    // when the list is empty, p.kind is left unchanged.
    const std::vector<uint32_t>& kinds = pickerKinds();
    int row = entityPanel[EntityPanelPicker].d1;
    if (row >= 0 && size_t(row) < kinds.size())
        p.kind = int16_t(kinds[size_t(row)]);
}

// Marks each part of the panel that now differs from what loadPanel showed;
// a part once changed stays changed until the next load.
void noteEdits() {
    PanelShown& shown = entityLocal.shown;
    shown.eventEdited |= std::strcmp(panelText(EntityPanelEvent), shown.event) != 0;
    shown.flagIdEdited |= std::strcmp(panelText(EntityPanelFlagId), shown.flagId) != 0;
    shown.layerEdited |= std::strcmp(panelText(EntityPanelLayer), shown.layer) != 0;
    shown.bitsEdited |= panelBits() != shown.bits;
    // The category, subcategory and picker row are all compared. Moving to another category
    // therefore counts as a kind edit, even before a row is picked.
    shown.kindEdited |= !(pickerChoice() == shown.choice);
}

}  // namespace

EntityEditorState& entityEditor() { return entityLocal.work; }
DIALOG* entityEditorPanel() { return entityPanel; }

const EditorSteps& entityEditorSteps() {
    // Built on the first call and returned by reference, so every caller sees the same record.
    static const EditorSteps steps = {
        EditorEntities, startEntityEditor, drawEntityEditorFrame, entityEditorLogic,
        endEntityEditor, "Can't keep up!(pxeEdit2)", "Can't keep up!(pxeEdit4)", entityPanel,
        EntityPanelCount, true,
    };
    return steps;
}

void runEntityEditor() {
    runEditor(entityEditorSteps());
}

PickerChoice pickerChoice() {
    return PickerChoice{entityPanel[EntityPanelCategories].d1,
                        entityPanel[EntityPanelSubcategories].d1, entityPanel[EntityPanelPicker].d1};
}

void loadPanel(const Placement& p) {
    char text[16];
    // The event is printed as its unsigned 16-bit value, so -1 shows as "65535" before the field's
    // limit cuts it.
    std::snprintf(text, sizeof text, "%u", unsigned(uint16_t(p.event)));
    setFieldText(eventText, entityPanel[EntityPanelEvent], text);
    std::snprintf(text, sizeof text, "%u", unsigned(uint16_t(p.flagId)));
    setFieldText(flagText, entityPanel[EntityPanelFlagId], text);
    std::snprintf(text, sizeof text, "%d", int(p.layer));
    setFieldText(layerText, entityPanel[EntityPanelLayer], text);
    for (int bit = 0; bit < 16; ++bit) {
        DIALOG& box = entityPanel[EntityPanelBits + bit];
        if (uint16_t(p.bits) & (1u << bit))
            box.flags |= D_SELECTED;
        else
            box.flags &= ~D_SELECTED;
    }
    // Both lists go back to their first rows, which are All and All. The kind is therefore looked
    // up among every kind the info file kept.
    for (int list : {EntityPanelCategories, EntityPanelSubcategories}) {
        entityPanel[list].d1 = 0;
        entityPanel[list].d2 = 0;
    }
    const std::vector<uint32_t>& kinds = pickerKinds();
    auto at = std::find(kinds.begin(), kinds.end(), uint32_t(uint16_t(p.kind)));
    DIALOG& picker = entityPanel[EntityPanelPicker];
    // If the kind is not listed, the picker keeps its row and scroll. shown.choice records that
    // position, so the kind changes only if the author moves the picker.
    if (at != kinds.end()) {
        picker.d1 = int(at - kinds.begin());
        // Scrolls the found row to the top, then clamps near the end of the list. Row 5, for
        // example, gives 320 before the clamp.
        picker.d2 = picker.d1 * PickerRowHeight;
        clampPickerScroll(&picker);
    }
    PanelShown& shown = entityLocal.shown;
    // Resets every edited flag.
    shown = PanelShown();
    shown.index = p.index;
    // Copies from the buffers after setFieldText has cut them, so noteEdits compares against
    // exactly what the fields show.
    std::strcpy(shown.event, eventText);
    std::strcpy(shown.flagId, flagText);
    std::strcpy(shown.layer, layerText);
    shown.bits = uint16_t(p.bits);
    shown.choice = pickerChoice();
}

void storePanel(Placement& p) {
    // Unlike applyPanelEdits, this writes every part, whether or not the author changed it.
    p.event = fieldValue(EntityPanelEvent);
    p.flagId = fieldValue(EntityPanelFlagId);
    p.layer = uint8_t(numericFieldValue(entityPanel[EntityPanelLayer]));
    p.bits = int16_t(panelBits());
    storePickedKind(p);
}

void applyPanelEdits(Placement& p) {
    // Runs first, so that any change since the last call is recorded before the edited flags are
    // read.
    noteEdits();
    const PanelShown& shown = entityLocal.shown;
    if (shown.eventEdited)
        p.event = fieldValue(EntityPanelEvent);
    if (shown.flagIdEdited)
        p.flagId = fieldValue(EntityPanelFlagId);
    if (shown.layerEdited)
        p.layer = uint8_t(numericFieldValue(entityPanel[EntityPanelLayer]));
    if (shown.bitsEdited)
        p.bits = int16_t(panelBits());
    if (shown.kindEdited)
        storePickedKind(p);
}
