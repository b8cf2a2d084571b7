// The entity editor's logic step: the canvas's selection, chooser, adding,
// moving, copying, pasting and deleting of placements. Selection work is
// linear in the number of placements: the selected indices are also kept in
// a hash set.
#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "editor/editor_frame.h"
#include "editor/editor_state.h"
#include "editor/entity_editor_local.h"
#include "input_audio/input.h"
#include "stage/stage_map.h"

namespace {

const uint32_t LetterC = 1u << 2;
const uint32_t LetterV = 1u << 21;

// The editor's state lives in entityLocal, and every helper in this file reaches the working list,
// selection, clipboard and chooser through this accessor.
EntityEditorState& work() { return entityLocal.work; }

bool ctrlHeld() { return key[KEY_LCONTROL] || key[KEY_RCONTROL]; }
bool shiftHeld() { return key[KEY_LSHIFT] || key[KEY_RSHIFT]; }

// Bounds are exclusive at the map's width and height: on a map 20 tiles wide, tx 19 is inside and
// tx 20 is not.
bool insideMap(int32_t tx, int32_t ty) {
    return tx >= 0 && tx < mapWidth() && ty >= 0 && ty < mapHeight();
}

// The author chose the selection: a lone selected placement is shown in the
// panel again at this tick's end.
void selectionChosen() {
    // NoPlacement can never equal a real index, so panelFollowsSelection calls loadPanel for the
    // lone selected placement instead of writing the panel's old values into it.
    entityLocal.shown.index = NoPlacement;
}

// The hash set decides membership and removal in constant time. The ordered vector is searched
// only when an index leaves it, so the other entries keep their selection order.
void toggleSelected(int32_t index) {
    std::vector<int32_t>& selection = work().selection;
    if (entityLocal.selected.erase(index) > 0) {
        for (auto at = selection.begin(); at != selection.end(); ++at) {
            if (*at == index) {
                selection.erase(at);
                break;
            }
        }
    } else {
        entityLocal.selected.insert(index);
        selection.push_back(index);
    }
    selectionChosen();
}

// Appends every placement of the kind that is not selected yet.
void selectKind(int16_t kind) {
    // insert(...).second is false for an index already in the set, so no index is appended twice.
    for (const Placement& p : work().placements) {
        if (p.kind == kind && entityLocal.selected.insert(p.index).second)
            work().selection.push_back(p.index);
    }
    selectionChosen();
}

// The result is one more than the last entry's index: a last index of 41 gives 42, and an empty
// list starts at 0.
int32_t nextIndex() {
    const std::vector<Placement>& list = work().placements;
    return list.empty() ? 0 : list.back().index + 1;
}

// The width the chooser allows for a placement's name.
int nameWidth(const Placement& p) {
    const EntityInfo* info = infoOf(p.kind);
    // A kind with no info entry is measured with a fixed placeholder text, so the chooser still
    // gets a width for it.
    return text_length(font, info != nullptr ? info->name.c_str() : "Entity_XXX");
}

// The chooser is anchored 20 pixels right of the mouse, and its width is the widest name among the
// placements on the hovered tile. This runs only while the chooser is closed, so an open chooser
// stays where the mouse was when it opened.
void rebuildHoverList(int tx, int ty, int mx, int my) {
    EntityEditorState& w = work();
    w.hoverList.clear();
    w.chooserX = mx + 20;
    w.chooserY = my;
    w.chooserWidth = 0;
    for (const Placement& p : w.placements) {
        if (p.tileX == tx && p.tileY == ty) {
            w.hoverList.push_back(p.index);
            w.chooserWidth = std::max(w.chooserWidth, nameWidth(p));
        }
    }
}

// A click on one placement: with Shift every placement of its kind joins the
// selection, otherwise it is toggled.
void choosePlacement(const Placement& p) {
    if (shiftHeld())
        selectKind(p.kind);
    else
        toggleSelected(p.index);
}

// Any left press closes the chooser. Without Ctrl the selection is emptied first, so a click on a
// row replaces the selection and a click elsewhere only clears it. Row k covers my strictly
// between chooserY + ChooserRow*k and one pixel past the next row's top.
void chooserStep(int mx, int my) {
    EntityEditorState& w = work();
    if (!(mouseButtons().pressed & MouseLeft))
        return;
    if (!ctrlHeld())
        clearSelection();
    if (w.chooserX < mx && mx < w.chooserX + w.chooserWidth + 68 && my > w.chooserY) {
        for (size_t k = 0; k < w.hoverList.size(); ++k) {
            int top = w.chooserY + ChooserRow * int(k);
            if (!(top < my && my < top + ChooserRow + 1))
                continue;
            const Placement* p = findPlacement(w.hoverList[k]);
            if (p != nullptr)
                choosePlacement(*p);
            break;
        }
    }
    w.chooserOpen = false;
}

// The offset makes the clipboard's last entry land on the hovered tile, and the others keep their
// places relative to it. With the last entry at (5,5) and the mouse on (8,6), an entry at (4,5)
// goes to (7,6). Copies that land off the map are dropped, and pasted copies are not selected.
void paste(int tx, int ty) {
    const std::vector<Placement>& clipboard = work().clipboard;
    const Placement& last = clipboard.back();
    int dx = tx - last.tileX, dy = ty - last.tileY;
    for (const Placement& c : clipboard) {
        Placement copy = c;
        copy.tileX = int16_t(c.tileX + dx);
        copy.tileY = int16_t(c.tileY + dy);
        // nextIndex sees each copy appended before it, so every kept copy gets its own index.
        copy.index = nextIndex();
        if (insideMap(copy.tileX, copy.tileY))
            work().placements.push_back(copy);
    }
}

// A new placement of the panel's values at a tile of the map.
void addPlacement(int32_t tx, int32_t ty) {
    if (!insideMap(tx, ty))
        return;
    Placement p;
    // storePanel sets every field from the panel, then the tile and index written below replace
    // its values.
    storePanel(p);
    p.tileX = int16_t(tx);
    p.tileY = int16_t(ty);
    p.index = nextIndex();
    work().placements.push_back(p);
}

// Every selected placement moves so that the last one selected lands on the
// tile under the mouse.
void moveSelection(int32_t tx, int32_t ty) {
    // The caller only calls this with a non-empty selection. The lead is the last placement
    // selected.
    const Placement* lead = findPlacement(work().selection.back());
    if (lead == nullptr)
        return;
    // With the lead at (2,3) and the mouse on (4,3), dx is 2 and every selected placement moves
    // two tiles right. This repeats on each tick the button is held, so the selection follows a
    // drag.
    int dx = tx - lead->tileX, dy = ty - lead->tileY;
    for (Placement& p : work().placements) {
        if (isSelected(p.index)) {
            p.tileX = int16_t(p.tileX + dx);
            p.tileY = int16_t(p.tileY + dy);
        }
    }
}

// A single placement under the mouse is chosen at once. Several open the chooser, and the choice
// waits for the next press in chooserStep. An empty tile clears the selection unless Ctrl is held.
void leftPress() {
    EntityEditorState& w = work();
    if (w.hoverList.size() == 1) {
        if (!ctrlHeld())
            clearSelection();
        const Placement* p = findPlacement(w.hoverList[0]);
        if (p != nullptr)
            choosePlacement(*p);
    } else if (w.hoverList.size() > 1) {
        w.chooserOpen = true;
    } else if (!ctrlHeld()) {
        clearSelection();
    }
}

// The camera counts 256 units per canvas pixel: with mx 100, cameraX 256*300 and zoom 32, tx is
// (100+300)/32 = 12.
void canvasStep(int mx, int my) {
    int32_t zoom = editorZoom();
    int32_t tx = (mx + cameraX() / 256) / zoom;
    int32_t ty = (my + cameraY() / 256) / zoom;
    const InputWord& buttons = mouseButtons();
    // While the chooser is open it takes all canvas input, and the hover list is left as it was so
    // its rows stay put.
    if (work().chooserOpen) {
        chooserStep(mx, my);
        return;
    }
    rebuildHoverList(tx, ty, mx, my);
    if (buttons.pressed & MouseLeft)
        leftPress();
    // Ctrl with the right button adds a placement only on the press tick, so holding the button
    // does not stamp one each tick. Holding it without Ctrl drags the selection.
    if (buttons.held & MouseRight) {
        if (ctrlHeld()) {
            if (buttons.pressed & MouseRight)
                addPlacement(tx, ty);
        } else if (!work().selection.empty()) {
            moveSelection(tx, ty);
        }
    }
    if (ctrlHeld() && (letterKeys().pressed & LetterV) && !work().clipboard.empty())
        paste(tx, ty);
}

// The clipboard takes copies of the selected placements in selection order.
void copySelection() {
    // The index map makes each lookup constant time. The clipboard follows selection order, so the
    // last placement selected becomes paste's anchor.
    std::unordered_map<int32_t, const Placement*> byIndex;
    for (const Placement& p : work().placements)
        byIndex.emplace(p.index, &p);
    work().clipboard.clear();
    for (int32_t index : work().selection) {
        auto found = byIndex.find(index);
        if (found != byIndex.end())
            work().clipboard.push_back(*found->second);
    }
}

// remove_if keeps the rest of the list in order, and the survivors' indices are not renumbered.
// The selection and hover list are emptied after it because they may still name removed indices.
void deleteSelected() {
    std::vector<Placement>& list = work().placements;
    auto gone = [](const Placement& p) { return isSelected(p.index); };
    list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
    clearSelection();
    closeChooser();
}

// A lone selected placement is shown in the panel once, then takes the
// author's edits of the panel.
void panelFollowsSelection() {
    // Only a lone selected placement is tied to the panel.
    if (work().selection.size() != 1)
        return;
    Placement* selected = findPlacement(work().selection[0]);
    if (selected == nullptr)
        return;
    // On the first tick a placement is shown, its values go into the panel. On later ticks, the
    // author's panel edits go back into it.
    if (entityLocal.shown.index != selected->index)
        loadPanel(*selected);
    else
        applyPanelEdits(*selected);
}

void endDrags() {
    entityPanel[EntityPanelPicker].flags &= ~PickerDragging;
    endScrollDrag(&entityPanel[EntityPanelScrollX]);
    endScrollDrag(&entityPanel[EntityPanelScrollY]);
}

// Holding either button over a scroll region clicks that bar unless a field has focus. The wheel
// scrolls the picker when the picker is hovered, otherwise the vertical bar at 32 per step. The
// wheel is then reset to 0, so each movement is used once.
void scrollStep(int mx, int my) {
    EditorPanel& p = activePanel();
    if ((mouseButtons().held & (MouseLeft | MouseRight)) && p.focused == nullptr) {
        if (ScrollXRegion.contains(mx, my))
            sendMessage(&entityPanel[EntityPanelScrollX], MSG_CLICK);
        else if (ScrollYRegion.contains(mx, my))
            sendMessage(&entityPanel[EntityPanelScrollY], MSG_CLICK);
    }
    if (mouse_z != 0) {
        if (p.hovered == &entityPanel[EntityPanelPicker])
            sendMessage(&entityPanel[EntityPanelPicker], MSG_WHEEL, mouse_z);
        else
            sendMessage(&entityPanel[EntityPanelScrollY], MSG_WHEEL, mouse_z * 32);
        position_mouse_z(0);
    }
}

}  // namespace

bool isSelected(int32_t index) {
    return entityLocal.selected.count(index) != 0;
}

void clearSelection() {
    work().selection.clear();
    entityLocal.selected.clear();
}

// The search matches the placement's index field, not its position in the list. The pointer stays
// valid only until the list is resized.
Placement* findPlacement(int32_t index) {
    for (Placement& p : work().placements) {
        if (p.index == index)
            return &p;
    }
    return nullptr;
}

void closeChooser() {
    work().hoverList.clear();
    work().chooserOpen = false;
}

// The load counter keeps the working list across ticks. A new load replaces it, which drops any
// unsaved edits.
void syncEditorPlacements() {
    EntityEditorState& w = work();
    if (w.loadsSeen == placementLoads())
        return;
    w.loadsSeen = placementLoads();
    w.placements = currentPlacements().entries;
    clearSelection();
    closeChooser();
}

void restoreEditorPlacements(std::vector<Placement> placements, std::vector<int32_t> selection) {
    EntityEditorState& w = work();
    w.loadsSeen = placementLoads();
    w.placements = std::move(placements);
    clearSelection();
    // A selected index is restored only if the restored list holds it and it has not been restored
    // already.
    std::unordered_set<int32_t> present;
    for (const Placement& p : w.placements)
        present.insert(p.index);
    for (int32_t index : selection) {
        if (present.count(index) != 0 && entityLocal.selected.insert(index).second)
            w.selection.push_back(index);
    }
    closeChooser();
    entityLocal.shown.index = NoPlacement;
}

std::string placementEntryText(const Placement& p) {
    char text[96];
    const EntityInfo* info = infoOf(p.kind);
    if (info != nullptr)
        std::snprintf(text, sizeof text, "(%u) %s", unsigned(p.index), info->name.c_str());
    else
        std::snprintf(text, sizeof text, "(%u) Entity_%u", unsigned(p.index),
                      unsigned(uint16_t(p.kind)));
    return text;
}

// The list is synced first so no step uses indices from an older load. Releases end drags before
// the panel sees the mouse. The canvas gets input only when the mouse is over it and no field has
// focus. The panel follows the selection after the canvas may have changed it, and copy and delete
// come last.
void entityEditorLogic() {
    syncEditorPlacements();
    const InputWord& buttons = mouseButtons();
    const int mx = mouseX(), my = mouseY();
    if (buttons.pressed & (MouseLeftReleased | MouseRightReleased))
        endDrags();
    dispatchPanelMouse(true);
    scrollStep(mx, my);
    if (CanvasRegion.contains(mx, my) && activePanel().focused == nullptr)
        canvasStep(mx, my);
    else
        closeChooser();
    panelFollowsSelection();
    sendFocusMessages(true);
    if (ctrlHeld() && (letterKeys().pressed & LetterC))
        copySelection();
    // Delete typed into a focused field edits the field, not the stage.
    if ((digitKeys().pressed & DigitDelete) && activePanel().focused == nullptr)
        deleteSelected();
}
