// The entity editor's panel, its list and picker procedures, the logic step
// with the canvas's selection, chooser, adding, moving, copying and deleting,
// the drawing and the save.
#include "editor/entity_editor.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>
#include <cstdio>

#include "editor/debug_overlay.h"
#include "editor/editor_frame.h"
#include "editor/editor_state.h"
#include "editor/entity_info.h"
#include "editor/numeric_field.h"
#include "entity/entity_table.h"
#include "gfx/background.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "input_audio/input.h"
#include "runtime/log.h"
#include "stage/stage_files.h"
#include "stage/stage_load.h"
#include "stage/stage_map.h"
#include "stage/stage_table.h"

namespace {


// Masks for letterKeys(): each letter's bit is its place in the alphabet counting A as 0.
const uint32_t LetterC = 1u << 2;
const uint32_t LetterV = 1u << 21;
// Picker rows are 64 pixels tall; the picker's d1 is a row index and its d2 a scroll offset in
// pixels.
const int RowHeight = 64;
// Size of the off-screen row view, blitted at (x + 2, y + 20) inside the picker's 455 x 300 box,
// below its 20-pixel header.
const int PickerViewW = 452, PickerViewH = 279;
// Holding above or below a list or the picker steps once every 11 ticks, counted by repeatCounter,
// which all three boxes share.
const int RepeatTicks = 11;        // list and picker auto-scroll pace
// Set by a press on the picker's thumb; cleared on any mouse button release, on MSG_START and when
// the editor ends.
const int PickerDragging = D_USER;  // in the picker's flags
// Height in pixels of one chooser entry.
const int ChooserRow = 8;

// Wraps savePlacements so the button's dp3 is a plain void function; the result reaches the user
// through the status line.
void saveButton() {
    savePlacements();
}

int entityListProc(int msg, DIALOG* d, int c);
int pickerProc(int msg, DIALOG* d, int c);
char* categoryName(int index, int* size);
char* subcategoryName(int index, int* size);

// The numeric fields' own text buffers: loadPanel writes them through setFieldText, storePanel
// reads them through numericFieldValue.
char eventText[NumericFieldBufferSize] = "0";
char flagText[NumericFieldBufferSize] = "0";
char layerText[NumericFieldBufferSize] = "0";

// Allegro's DIALOG field order is proc, x, y, w, h, fg, bg, key, flags, d1, d2, dp, dp2, dp3;
// FIELD puts the maximum text length in d1, which setFieldText also uses as its cut-off.
#define TEXT(proc, x, y, label) {proc, x, y, 0, 0, 0, 0, 0, 0, 0, 0, (void*)label, nullptr, nullptr}
#define FIELD(x, buffer, length) \
    {numericFieldProc, x, 465, 120, 20, 0, 0, 0, 0, length, 0, buffer, nullptr, nullptr}
#define BIT(x, y, label) {editorCheckProc, x, y, 200, 16, 0, 0, 0, 0, 0, 0, (void*)label, nullptr, nullptr}

// The order must match the EntityPanel* indices used throughout; the all-null last entry is
// Allegro's dialog terminator.
DIALOG panel[EntityPanelCount + 1] = {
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

EntityEditorState state;
// The picker's choice when loadPanel showed a placement whose kind the
// picker does not list; while the choice stays so, storePanel keeps the
// placement's kind instead of taking the picker's.
struct PickerChoice {
    // Each member is the d1 of the category list, subcategory list and picker respectively.
    int category, subcategory, row;
};
bool kindUnlisted = false;
PickerChoice choiceAtLoad = {0, 0, 0};
BITMAP* pickerView = nullptr;  // the picker's rows, drawn off screen
int repeatCounter = 0;

// Turns 0xRRGGBB into a colour value for the bitmap's colour depth.
int pixel(BITMAP* b, uint32_t rgb) {
    return makecol_depth(bitmap_color_depth(b), (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// --- The category tree and the picker's rows ------------------------------

const EntityCategory* selectedCategory() {
    // The category list's current row, or null when that row is outside the tree (for instance an
    // empty tree).
    const std::vector<EntityCategory>& tree = entityCategories();
    int i = panel[EntityPanelCategories].d1;
    return i >= 0 && size_t(i) < tree.size() ? &tree[size_t(i)] : nullptr;
}

const std::vector<uint32_t>& pickerKinds() {
    // A static empty vector, so callers can keep the returned reference when nothing is chosen.
    static const std::vector<uint32_t> none;
    const EntityCategory* category = selectedCategory();
    int i = panel[EntityPanelSubcategories].d1;
    if (category == nullptr || i < 0 || size_t(i) >= category->subcategories.size())
        return none;
    return category->subcategories[size_t(i)].kinds;
}

// Follows the listbox getter convention of d_list_proc: a negative index reports the item count
// through size and returns null.
char* categoryName(int index, int* size) {
    const std::vector<EntityCategory>& tree = entityCategories();
    if (index < 0) {
        *size = int(tree.size());
        return nullptr;
    }
    return size_t(index) < tree.size() ? const_cast<char*>(tree[size_t(index)].name.c_str())
                                       : nullptr;
}

char* subcategoryName(int index, int* size) {
    const EntityCategory* category = selectedCategory();
    // With no category selected the subcategory list reports zero items.
    int count = category == nullptr ? 0 : int(category->subcategories.size());
    if (index < 0) {
        *size = count;
        return nullptr;
    }
    return index < count ? const_cast<char*>(category->subcategories[size_t(index)].name.c_str())
                         : nullptr;
}

// Table entries with an empty name count as unknown kinds, like indices outside the table.
const EntityInfo* infoOf(int32_t kind) {
    const std::vector<EntityInfo>& table = entityInfoTable();
    if (kind < 0 || size_t(kind) >= table.size() || table[size_t(kind)].name.empty())
        return nullptr;
    return &table[size_t(kind)];
}

// R: how far the picker scrolls, at least `least`.
int pickerRange(int least) {
    // All rows' height less the view height: 10 kinds give 640 - 279 = 361; 3 kinds give -87,
    // raised to least.
    int r = int(pickerKinds().size()) * RowHeight - PickerViewH;
    return std::max(r, least);
}

void clampPickerScroll(DIALOG* d) {
    // Keeps the scroll offset within 0 to the range; with fewer rows than fit, the range is 0 and
    // the offset stays 0.
    d->d2 = std::min(std::max(d->d2, 0), pickerRange(0));
}

void restartPicker() {
    panel[EntityPanelPicker].d1 = 0;
    panel[EntityPanelPicker].d2 = 0;
}

// --- List procedures ------------------------------------------------------

int listSize(DIALOG* d) {
    int size = 0;
    // Asks the list's getter in dp for the item count by passing index -1.
    reinterpret_cast<char* (*)(int, int*)>(d->dp)(-1, &size);
    return size;
}

// Rows visible in each list box at once.
const int ListRows = 3;

// Moves the top row d2 so the chosen row d1 lies within d2 to d2 + 2.
void keepRowVisible(DIALOG* d) {
    if (d->d1 < d->d2)
        d->d2 = d->d1;
    if (d->d1 >= d->d2 + ListRows)
        d->d2 = d->d1 - ListRows + 1;
}

// A press or hold in a list: a visible row by the third of the box, stepping
// above and below the box, or the scroll position in the right strip.
void clickList(DIALOG* d) {
    int count = listSize(d);
    // An empty list ignores the click entirely, picker reset included.
    if (count <= 0)
        return;
    int mx = mouseX(), my = mouseY();
    // The rightmost 14 pixels map the mouse height onto the top row: with h 30 and 10 items, most
    // is 7 and a press 15 pixels down gives 15 * 8 / 30 = 4.
    if (mx >= d->x + d->w - 14 && my >= d->y && my < d->y + d->h) {
        int most = std::max(count - ListRows, 0);
        d->d2 = std::min(most, (my - d->y) * (most + 1) / d->h);
    } else if (my < d->y) {
        // repeatCounter is pre-incremented, so a hold steps on every eleventh tick, not on the
        // first.
        if (++repeatCounter % RepeatTicks == 0 && d->d1 > 0)
            --d->d1;
        keepRowVisible(d);
    } else if (my >= d->y + d->h) {
        if (++repeatCounter % RepeatTicks == 0 && d->d1 < count - 1)
            ++d->d1;
        keepRowVisible(d);
    } else {
        // Each of the three rows takes a third of the box: with h 30, a press 25 pixels down is
        // row 2, i.e. item d2 + 2, capped at the last item.
        int row = (my - d->y) * ListRows / d->h;
        d->d1 = std::min(d->d2 + row, count - 1);
    }
    // A new category means a new subcategory list, so its row and scroll restart.
    if (d == &panel[EntityPanelCategories]) {
        panel[EntityPanelSubcategories].d1 = 0;
        panel[EntityPanelSubcategories].d2 = 0;
    }
    // Every handled click restarts the picker's row and scroll, even one on the already chosen
    // row.
    restartPicker();
}

// Clicks go to clickList, while presses and keys are swallowed so d_list_proc never moves the
// selection itself; drawing and other messages go to d_list_proc.
int entityListProc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_CLICK:
        clickList(d);
        return D_O_K;
    case MSG_WANTFOCUS:
    case MSG_LOSTFOCUS:
        // Answering D_WANTFOCUS to MSG_LOSTFOCUS refuses to give the focus up, which the entity
        // form's dispatcher honours on a hover change.
        return D_WANTFOCUS;
    case MSG_GOTMOUSE:
    case MSG_LPRESS:
    case MSG_DCLICK:
    case MSG_CHAR:
    case MSG_KEY:
        return D_O_K;
    default:
        return d_list_proc(msg, d, c);
    }
}

// --- The entity picker ----------------------------------------------------

int thumbTop(const DIALOG* d) {
    // The thumb runs over a 263-pixel track below the 20-pixel header; pickerRange(1) keeps the
    // divisor at least 1. With range 361 and d2 179, the thumb top is y + 20 + 130.
    return d->y + 20 + d->d2 * 263 / pickerRange(1);
}

// The thumb is the 18-pixel-wide right column over the 16 pixels starting at thumbTop.
bool overThumb(const DIALOG* d, int mx, int my) {
    return mx >= d->x + d->w - 18 && mx < d->x + d->w && my >= thumbTop(d) &&
           my < thumbTop(d) + 16;
}

void clickPicker(DIALOG* d) {
    int mx = mouseX(), my = mouseY();
    int rows = int(pickerKinds().size());
    if (d->flags & PickerDragging) {
        // While dragging, the mouse height less 28 pixels, held within 0 to 263, maps linearly
        // onto the scroll range: 131 with range 361 gives 179.
        d->d2 = pickerRange(0) * std::min(std::max(my - d->y - 28, 0), 263) / 263;
    } else if (mx < d->x + d->w - 18) {
        // A hold over the header steps the chosen row up and scrolls so that row is at the top of
        // the view.
        if (my < d->y + 18) {
            if (++repeatCounter % RepeatTicks == 0 && d->d1 > 0) {
                --d->d1;
                d->d2 = d->d1 * RowHeight;
            }
        } else if (my >= d->y + d->h) {
            if (++repeatCounter % RepeatTicks == 0 && d->d1 < rows - 1) {
                ++d->d1;
                // Subtracting 215 (279 - 64) puts the chosen row's bottom at the view's bottom.
                d->d2 = d->d1 * RowHeight - 215;
            }
        } else if (rows > 0) {
            // The row under the mouse counts from the view's top plus the scroll: 100 pixels down
            // with d2 64 gives (100 + 64 - 20) / 64 = 2.
            d->d1 = std::min((my + d->d2 - d->y - 20) / RowHeight, rows - 1);
            d->d1 = std::max(d->d1, 0);
        }
    } else if (my < thumbTop(d)) {
        // A press on the track above or below the thumb scrolls 4 pixels per tick held.
        d->d2 -= 4;
    } else if (my >= thumbTop(d) + 16) {
        d->d2 += 4;
    }
    // The row steps above can compute a negative offset (row 1 gives 64 - 215), which this clamp
    // turns into 0.
    clampPickerScroll(d);
}

// A kind's sprite with its top-left at (x, y) of dest.
void drawKindSprite(BITMAP* dest, int32_t kind, int x, int y) {
    const EntityInfo* info = infoOf(kind);
    // The entity table's arrays are read by kind, so kinds at or past EntityKindCount are skipped
    // even when the info table names them.
    if (info == nullptr || kind >= EntityKindCount)
        return;
    BITMAP* sheet = surface(SurfaceId(entityTable().surface[kind]));
    const Rect& r = info->spriteRect;
    // An empty or inverted sprite rectangle draws nothing.
    if (sheet != nullptr && r.right > r.left && r.bottom > r.top)
        masked_blit(sheet, dest, r.left, r.top, x, y, r.right - r.left, r.bottom - r.top);
}

void drawPicker(DIALOG* d) {
    BITMAP* dest = gui_get_screen();
    if (dest == nullptr)
        return;
    int fg = pixel(dest, uint32_t(gui_fg_color));
    rect(dest, d->x, d->y, d->x + d->w - 1, d->y + d->h - 1, fg);
    rect(dest, d->x + 1, d->y + 1, d->x + d->w - 2, d->y + d->h - 2, fg);
    hline(dest, d->x, d->y + 18, d->x + d->w - 1, fg);
    hline(dest, d->x, d->y + 19, d->x + d->w - 1, fg);
    textout_ex(dest, font, "Sprite", d->x + 32, d->y + 6, fg, -1);
    textout_ex(dest, font, "Name", d->x + 178, d->y + 6, fg, -1);
    textout_ex(dest, font, "HP  DAM  EXP", d->x + 326, d->y + 6, fg, -1);
    // The view bitmap is kept between frames and rebuilt only when the screen's colour depth
    // changes; if creation fails the picker shows its frame and header only.
    if (pickerView == nullptr || bitmap_color_depth(pickerView) != bitmap_color_depth(dest)) {
        if (pickerView != nullptr)
            destroy_bitmap(pickerView);
        pickerView = create_bitmap_ex(bitmap_color_depth(dest), PickerViewW, PickerViewH);
        if (pickerView == nullptr)
            return;
    }
    BITMAP* view = pickerView;
    clear_to_color(view, pixel(view, uint32_t(gui_bg_color)));
    BITMAP* parts = surface(SurfaceDebugParts);
    if (parts != nullptr) {
        // The scroll track is drawn in 16-pixel tiles at x 436, then the thumb at the same height
        // thumbTop uses.
        for (int y = 0; y < PickerViewH; y += 16)
            masked_blit(parts, view, 80, 20, 436, y, 16, 16);
        masked_blit(parts, view, 112, 20, 436, d->d2 * 263 / pickerRange(1), 16, 16);
    }
    const std::vector<uint32_t>& kinds = pickerKinds();
    int viewFg = pixel(view, uint32_t(gui_fg_color));
    // Rows are drawn from the first one reaching into the view to the last one starting by d2 +
    // 296; the bitmap's edge clips the overhang.
    for (size_t row = size_t(d->d2 / RowHeight);
         row < kinds.size() && int(row) * RowHeight <= d->d2 + 296; ++row) {
        int top = int(row) * RowHeight - d->d2;
        int32_t kind = int32_t(kinds[row]);
        if (int(row) == d->d1)
            rectfill(view, 0, top, 435, top + RowHeight - 1, pixel(view, 0x45558A));
        const EntityInfo* info = infoOf(kind);
        if (info != nullptr) {
            int h = info->spriteRect.bottom - info->spriteRect.top;
            // The sprite is centred vertically in its 64-pixel row.
            drawKindSprite(view, kind, 32, top + (RowHeight - h) / 2);
            textout_ex(view, font, info->name.c_str(), 175, top + 30, viewFg, -1);
        } else {
            textprintf_ex(view, font, 175, top + 30, viewFg, -1, "Entity_%d", kind);
        }
        // HP, damage and experience come from the entity table, so only kinds within it show them.
        if (kind < EntityKindCount) {
            const EntityTable& t = entityTable();
            textprintf_centre_ex(view, font, 368, top + 30, viewFg, -1, "%d / %d / %d",
                                 int(t.life[kind]), int(t.damage[kind]), int(t.exp[kind]));
        }
    }
    blit(view, dest, 0, 0, d->x + 2, d->y + 20, PickerViewW, PickerViewH);
}

int pickerProc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_DRAW:
        drawPicker(d);
        break;
    case MSG_LPRESS:
        // A press only arms the drag; the movement comes from MSG_CLICK while the button stays
        // down.
        if (overThumb(d, mouseX(), mouseY()))
            d->flags |= PickerDragging;
        break;
    case MSG_CLICK:
        clickPicker(d);
        break;
    case MSG_WHEEL:
        // Each wheel notch moves a tenth of the range; a range under 10 gives a step of 0.
        d->d2 -= c * (pickerRange(0) / 10);
        clampPickerScroll(d);
        break;
    case MSG_START:
        d->d1 = 0;
        d->d2 = 0;
        d->flags &= ~PickerDragging;
        break;
    case MSG_WANTFOCUS:
    case MSG_LOSTFOCUS:
        return D_WANTFOCUS;
    default:
        break;
    }
    return D_O_K;
}

// --- Placements -----------------------------------------------------------

Placement* findPlacement(int32_t index) {
    // Searches by the stored index, not the vector position: deletions leave gaps, so the two
    // differ.
    for (Placement& p : state.placements) {
        if (p.index == index)
            return &p;
    }
    return nullptr;
}

bool isSelected(int32_t index) {
    return std::find(state.selection.begin(), state.selection.end(), index) !=
           state.selection.end();
}

// Adds or removes the index; whenever exactly one placement stays selected, either way, the panel
// shows it.
void toggleSelected(int32_t index) {
    auto at = std::find(state.selection.begin(), state.selection.end(), index);
    if (at != state.selection.end())
        state.selection.erase(at);
    else
        state.selection.push_back(index);
    if (state.selection.size() == 1) {
        Placement* p = findPlacement(state.selection[0]);
        if (p != nullptr)
            loadPanel(*p);
    }
}

// Appends every placement of the kind that is not selected yet.
void selectKind(int16_t kind) {
    // Unlike toggleSelected, this never loads the panel.
    for (const Placement& p : state.placements) {
        if (p.kind == kind && !isSelected(p.index))
            state.selection.push_back(p.index);
    }
}

int32_t nextIndex() {
    // One past the last entry's index, 0 for an empty list: indices 0, 1 and 5 give 6.
    return state.placements.empty() ? 0 : state.placements.back().index + 1;
}

bool ctrlHeld() { return key[KEY_LCONTROL] || key[KEY_RCONTROL]; }
bool shiftHeld() { return key[KEY_LSHIFT] || key[KEY_RSHIFT]; }

// Pixel width of a chooser entry; a kind without info is measured with a three-letter placeholder
// number.
int entryWidth(const Placement& p) {
    char text[96];
    if (infoOf(p.kind) != nullptr)
        return text_length(font, placementEntryText(p).c_str());
    std::snprintf(text, sizeof text, "(%u) Entity_XXX", unsigned(p.index));
    return text_length(font, text);
}

void rebuildHoverList(int tx, int ty, int mx, int my) {
    // Collects every placement on the tile under the mouse and puts the chooser 20 pixels right of
    // the mouse, as wide as its widest entry.
    state.hoverList.clear();
    state.chooserX = mx + 20;
    state.chooserY = my;
    state.chooserWidth = 0;
    for (const Placement& p : state.placements) {
        if (p.tileX == tx && p.tileY == ty) {
            state.hoverList.push_back(p.index);
            state.chooserWidth = std::max(state.chooserWidth, entryWidth(p));
        }
    }
}

void chooserStep(int mx, int my) {
    // Only a left press acts, and any left press closes the chooser, inside it or not.
    if (!(mouseButtons().pressed & MouseLeft))
        return;
    // Without Ctrl the press replaces the selection rather than adding to it.
    if (!ctrlHeld())
        state.selection.clear();
    // The hit test spans the widest entry plus 68 pixels; entry k covers the 7 pixels strictly
    // between top and top + 9.
    if (state.chooserX < mx && mx < state.chooserX + state.chooserWidth + 68 && my > state.chooserY) {
        for (size_t k = 0; k < state.hoverList.size(); ++k) {
            int top = state.chooserY + ChooserRow * int(k);
            if (!(top < my && my < top + ChooserRow + 1))
                continue;
            const Placement* p = findPlacement(state.hoverList[k]);
            if (p == nullptr)
                break;
            if (shiftHeld())
                selectKind(p->kind);
            else
                toggleSelected(p->index);
            break;
        }
    }
    state.chooserOpen = false;
}

void paste(int tx, int ty) {
    // The last clipboard entry lands on the mouse tile and the others keep their offsets: entries
    // at (3,4) and (5,4) pasted at (10,2) shift by (5,-2) to (8,2) and (10,2).
    const Placement& last = state.clipboard.back();
    int dx = tx - last.tileX, dy = ty - last.tileY;
    for (const Placement& c : state.clipboard) {
        Placement copy = c;
        copy.tileX = int16_t(c.tileX + dx);
        copy.tileY = int16_t(c.tileY + dy);
        // Each copy is appended before the next nextIndex call, so the copies get consecutive
        // fresh indices.
        copy.index = nextIndex();
        bool inside = copy.tileX >= 0 && copy.tileX < mapWidth() && copy.tileY >= 0 &&
                      copy.tileY < mapHeight();
        // Copies that would fall outside the map are left out.
        if (inside)
            state.placements.push_back(copy);
    }
}

void canvasStep(int mx, int my) {
    int32_t zoom = editorZoom();
    // The camera is in 1/256 pixel: cameraX 25600 is 100 pixels, so mouse x 60 at zoom 32 gives
    // tile (60 + 100) / 32 = 5.
    int32_t tx = (mx + cameraX() / 256) / zoom;
    int32_t ty = (my + cameraY() / 256) / zoom;
    const InputWord& buttons = mouseButtons();
    // While the chooser is open, the canvas only serves it: no hover rebuild, adding, moving or
    // pasting.
    if (state.chooserOpen) {
        chooserStep(mx, my);
        return;
    }
    // Rebuilt every tick, so the chooser's place and entries follow the mouse until it opens.
    rebuildHoverList(tx, ty, mx, my);
    if (buttons.pressed & MouseLeft) {
        // One placement under the mouse is picked at once, several open the chooser, none clears
        // the selection unless Ctrl is held.
        if (state.hoverList.size() == 1) {
            if (!ctrlHeld())
                state.selection.clear();
            const Placement* p = findPlacement(state.hoverList[0]);
            if (shiftHeld())
                selectKind(p->kind);
            else
                toggleSelected(p->index);
        } else if (state.hoverList.size() > 1) {
            state.chooserOpen = true;
        } else if (!ctrlHeld()) {
            state.selection.clear();
        }
    }
    // Ctrl with a right press adds a placement; a right hold without Ctrl drags the selection so
    // its last selected placement sits on the mouse tile, the others keeping their offsets.
    if (buttons.held & MouseRight) {
        if (ctrlHeld()) {
            if (buttons.pressed & MouseRight) {
                Placement p;
                // The new placement takes the panel's values; while the picker still shows the
                // choice recorded at loadPanel for an unlisted kind, it keeps the default kind
                // instead.
                storePanel(p);
                p.tileX = int16_t(tx);
                p.tileY = int16_t(ty);
                p.index = nextIndex();
                state.placements.push_back(p);
            }
        } else if (!state.selection.empty()) {
            const Placement* lead = findPlacement(state.selection.back());
            if (lead != nullptr) {
                int dx = tx - lead->tileX, dy = ty - lead->tileY;
                for (int32_t index : state.selection) {
                    Placement* p = findPlacement(index);
                    if (p != nullptr) {
                        p->tileX = int16_t(p->tileX + dx);
                        p->tileY = int16_t(p->tileY + dy);
                    }
                }
            }
        }
    }
    // Each press of Ctrl+V pastes again at the mouse tile.
    if (ctrlHeld() && (letterKeys().pressed & LetterV) && !state.clipboard.empty())
        paste(tx, ty);
}

void closeChooser() {
    state.hoverList.clear();
    state.chooserOpen = false;
}

void deleteSelected() {
    // Removes every selected placement, then clears the selection and the chooser, whose entries
    // may name removed indices.
    auto gone = [](const Placement& p) { return isSelected(p.index); };
    state.placements.erase(std::remove_if(state.placements.begin(), state.placements.end(), gone),
                           state.placements.end());
    state.selection.clear();
    closeChooser();
}

// --- Drawing --------------------------------------------------------------

void drawPlacements() {
    for (const Placement& p : state.placements)
        drawPlacement(p, isSelected(p.index));
}

void drawBackdrop() {
    BITMAP* b = backBuffer();
    if (b == nullptr)
        return;
    // Fills the area right of the canvas down to y 486, with four bevel bands from x 768 to 774.
    rectfill(b, 775, 0, 1279, 486, pixel(b, 0x182041));
    const struct { int from, to; uint32_t colour; } bands[] = {
        {768, 769, 0x7582B6}, {770, 770, 0x9EA6C7}, {771, 772, 0x45558A}, {773, 774, 0x101830}};
    for (const auto& band : bands)
        rectfill(b, band.from, 0, band.to, 486, pixel(b, band.colour));
}

void drawChooser() {
    BITMAP* b = backBuffer();
    if (b == nullptr || state.hoverList.empty())
        return;
    int n = int(state.hoverList.size());
    size_t total = state.placements.size();
    // The margin grows with the digits of the placement count: over 99 gives 48, over 9 gives 40,
    // else 32.
    int m = total > 99 ? 48 : (total > 9 ? 40 : 32);
    int fg = pixel(b, uint32_t(gui_fg_color)), bg = pixel(b, uint32_t(gui_bg_color));
    int x = state.chooserX, y = state.chooserY;
    rect(b, x - 1, y - 2, x + state.chooserWidth + m + 2, y + ChooserRow * n + 1, fg);
    rectfill(b, x, y - 1, x + state.chooserWidth + m + 1, y + ChooserRow * n, bg);
    int mx = mouseX(), my = mouseY();
    for (int k = 0; k < n; ++k) {
        const Placement* p = findPlacement(state.hoverList[size_t(k)]);
        if (p == nullptr)
            continue;
        int top = y + ChooserRow * k;
        // Mirrors chooserStep's hit test, so the highlighted entry is the one a press picks.
        bool underMouse = state.chooserOpen && x < mx && mx < x + state.chooserWidth + 68 &&
                          top < my && my < top + ChooserRow + 1;
        int textFg = fg, textBg = bg;
        // The entry under the mouse is black on white; a selected one swaps the GUI colours.
        if (underMouse) {
            textFg = pixel(b, 0x000000);
            textBg = pixel(b, 0xFFFFFF);
        } else if (isSelected(p->index)) {
            std::swap(textFg, textBg);
        }
        textout_ex(b, font, placementEntryText(*p).c_str(), x + 1, top, textFg, textBg);
    }
}

void drawStatusLine() {
    if (!state.statusLine.empty())
        drawPlainText(state.statusLine.c_str(), 890, 746);
}

void startEntityEditor() {
    // Picks up any stage load that happened while the editor was closed.
    syncEditorPlacements();
}

void endEntityEditor() {
    // A drag cannot outlast the editor, so the next opening starts without one.
    panel[EntityPanelPicker].flags &= ~PickerDragging;
}

PickerChoice pickerChoice() {
    return PickerChoice{panel[EntityPanelCategories].d1, panel[EntityPanelSubcategories].d1,
                        panel[EntityPanelPicker].d1};
}

bool sameChoice(const PickerChoice& a, const PickerChoice& b) {
    return a.category == b.category && a.subcategory == b.subcategory && a.row == b.row;
}

void setFieldText(char* buffer, DIALOG& field, const char* text) {
    // The text is cut to the field's d1 length and the cursor d2 moved to its end: the layer field
    // (d1 1) shows "12" as "1".
    std::snprintf(buffer, NumericFieldBufferSize, "%.*s", field.d1, text);
    field.d2 = int(std::strlen(buffer));
}

}  // namespace

EntityEditorState& entityEditor() { return state; }
DIALOG* entityEditorPanel() { return panel; }

const EditorSteps& entityEditorSteps() {
    // A static table, so the reference stays valid for the whole run of the editor.
    static const EditorSteps steps = {
        EditorEntities, startEntityEditor, drawEntityEditorFrame, entityEditorLogic,
        endEntityEditor, "Can't keep up!(pxeEdit2)", "Can't keep up!(pxeEdit4)", panel,
        EntityPanelCount, true,
    };
    return steps;
}

void runEntityEditor() {
    runEditor(EditorKindEntity);
}

void syncEditorPlacements() {
    // The working list is replaced only when placementLoads() has changed since the last sync;
    // then unsaved edits, the selection and the chooser are dropped.
    if (state.loadsSeen == placementLoads())
        return;
    state.loadsSeen = placementLoads();
    state.placements = currentPlacements().entries;
    state.selection.clear();
    closeChooser();
}

void drawPlacement(const Placement& p, bool selected) {
    const int32_t z = editorZoom();
    // Sprites scale against the 1:1 zoom of 32: zoom 16 draws at half size.
    const float scale = float(z) / 32.0f;
    // World coordinates are 1/256 pixel at the current zoom: tile 3 at zoom 16 is 3 * 16 * 256 =
    // 12288.
    int32_t wx = int32_t(p.tileX) * z * 256, wy = int32_t(p.tileY) * z * 256;
    const EntityInfo* info = infoOf(p.kind);
    if (info != nullptr && p.kind < EntityKindCount) {
        const uint8_t* view = entityTable().viewBox[p.kind];
        // The view box moves the sprite by z * (16 * v - 128): at zoom 32, v 8 gives no shift and
        // v 10 gives 1024, i.e. 4 pixels.
        drawRectWorldScaled(SurfaceId(entityTable().surface[p.kind]), info->spriteRect,
                            wx - z * (16 * view[0] - 128), wy - z * (16 * view[1] - 128), scale);
    }
    // The tile marker comes from the debug parts sheet, with a different cell for a selected
    // placement.
    Rect marker = selected ? Rect{192, 0, 224, 32} : Rect{160, 0, 192, 32};
    drawRectWorldScaled(SurfaceDebugParts, marker, wx, wy, scale);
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

void loadPanel(const Placement& p) {
    char text[16];
    // Event and flag ID show as unsigned 16-bit numbers, so a stored -1 reads 65535.
    std::snprintf(text, sizeof text, "%u", unsigned(uint16_t(p.event)));
    setFieldText(eventText, panel[EntityPanelEvent], text);
    std::snprintf(text, sizeof text, "%u", unsigned(uint16_t(p.flagId)));
    setFieldText(flagText, panel[EntityPanelFlagId], text);
    std::snprintf(text, sizeof text, "%d", int(p.layer));
    setFieldText(layerText, panel[EntityPanelLayer], text);
    // Checkbox n of the sixteen mirrors bit n of the placement's bits.
    for (int bit = 0; bit < 16; ++bit) {
        DIALOG& box = panel[EntityPanelBits + bit];
        if (uint16_t(p.bits) & (1u << bit))
            box.flags |= D_SELECTED;
        else
            box.flags &= ~D_SELECTED;
    }
    // Both lists go back to their first row, so the picker looks for the kind only in the first
    // subcategory of the first category.
    for (int list : {EntityPanelCategories, EntityPanelSubcategories}) {
        panel[list].d1 = 0;
        panel[list].d2 = 0;
    }
    const std::vector<uint32_t>& kinds = pickerKinds();
    auto at = std::find(kinds.begin(), kinds.end(), uint32_t(uint16_t(p.kind)));
    DIALOG& picker = panel[EntityPanelPicker];
    // When the kind is not found there, the picker's row and scroll stay as they were.
    kindUnlisted = at == kinds.end();
    if (!kindUnlisted) {
        picker.d1 = int(at - kinds.begin());
        picker.d2 = picker.d1 * RowHeight;
        clampPickerScroll(&picker);
    }
    // Recorded so storePanel can tell whether the picker has been changed since.
    choiceAtLoad = pickerChoice();
}

void storePanel(Placement& p) {
    // The field values are narrowed to the placement's 16-bit and 8-bit fields.
    p.event = int16_t(numericFieldValue(panel[EntityPanelEvent]));
    p.flagId = int16_t(numericFieldValue(panel[EntityPanelFlagId]));
    p.layer = uint8_t(numericFieldValue(panel[EntityPanelLayer]));
    uint16_t bits = 0;
    for (int bit = 0; bit < 16; ++bit) {
        if (panel[EntityPanelBits + bit].flags & D_SELECTED)
            bits = uint16_t(bits | (1u << bit));
    }
    p.bits = int16_t(bits);
    // The placement keeps its kind while the picker still shows the choice made at load.
    if (kindUnlisted && sameChoice(choiceAtLoad, pickerChoice()))
        return;
    // Once the picker changes, the kind follows the picker's row on every later call.
    kindUnlisted = false;
    const std::vector<uint32_t>& kinds = pickerKinds();
    int row = panel[EntityPanelPicker].d1;
    if (row >= 0 && size_t(row) < kinds.size())
        p.kind = int16_t(kinds[size_t(row)]);
}

void entityEditorLogic() {
    // Syncs first, so every later step works on the list of the current stage load.
    syncEditorPlacements();
    const InputWord& buttons = mouseButtons();
    const int mx = mouseX(), my = mouseY();
    // A release of either button ends all three drags before the panel sees the mouse.
    if (buttons.pressed & (MouseLeftReleased | MouseRightReleased)) {
        panel[EntityPanelPicker].flags &= ~PickerDragging;
        endScrollDrag(&panel[EntityPanelScrollX]);
        endScrollDrag(&panel[EntityPanelScrollY]);
    }
    dispatchPanelMouse(true);
    EditorPanel& p = activePanel();
    // While a button is held with no object focused, a hold over a scroll bar clicks it every
    // tick.
    if ((buttons.held & (MouseLeft | MouseRight)) && p.focused == nullptr) {
        if (ScrollXRegion.contains(mx, my))
            sendMessage(&panel[EntityPanelScrollX], MSG_CLICK);
        else if (ScrollYRegion.contains(mx, my))
            sendMessage(&panel[EntityPanelScrollY], MSG_CLICK);
    }
    // The wheel scrolls the picker when it is hovered, otherwise the map vertically at 32 per
    // notch; resetting Allegro's wheel counter makes each notch count once.
    if (mouse_z != 0) {
        if (p.hovered == &panel[EntityPanelPicker])
            sendMessage(&panel[EntityPanelPicker], MSG_WHEEL, mouse_z);
        else
            sendMessage(&panel[EntityPanelScrollY], MSG_WHEEL, mouse_z * 32);
        position_mouse_z(0);
    }
    // The canvas is used only while nothing has the focus; elsewhere the chooser closes.
    if (CanvasRegion.contains(mx, my) && p.focused == nullptr)
        canvasStep(mx, my);
    else
        closeChooser();
    // With one placement selected the panel is written into it every tick, so panel edits take
    // effect at once.
    if (state.selection.size() == 1) {
        Placement* selected = findPlacement(state.selection[0]);
        if (selected != nullptr)
            storePanel(*selected);
    }
    sendFocusMessages(true);
    // Ctrl+C copies in selection order, so the last selected placement becomes the paste anchor.
    if (ctrlHeld() && (letterKeys().pressed & LetterC)) {
        state.clipboard.clear();
        for (int32_t index : state.selection) {
            const Placement* selected = findPlacement(index);
            if (selected != nullptr)
                state.clipboard.push_back(*selected);
        }
    }
    // Delete typed into a focused field edits the field, not the stage.
    if ((digitKeys().pressed & DigitDelete) && p.focused == nullptr)
        deleteSelected();
}

void drawEntityEditorFrame() {
    syncEditorPlacements();
    // Placements are drawn over the map layers and under the overlays; the backdrop and panel
    // follow, and the chooser is drawn last so it lies above the panel.
    clearBackBuffer();
    drawBackground();
    for (int k = 0; k < 4; ++k)
        drawMapLayer(k);
    drawPlacements();
    drawMapBounds(false);
    drawDebugOverlay();
    drawBackdrop();
    broadcast(MSG_DRAW);
    drawStatusLine();
    drawChooser();
    drawWorldSlotIcons();
    presentFrame();
}

bool savePlacements() {
    const std::string path = placementPath(-1);
    PlacementSet saved;
    // The header is the three letters "PXE" and a version byte; the count is narrowed to 16 bits.
    std::memcpy(saved.header, "PXE", 3);
    saved.header[3] = PlacementVersionLayer;
    saved.entries = state.placements;
    saved.count = int16_t(saved.entries.size());
    bool ok = writePlacements(saved, path);
    if (ok) {
        // The map editor's overlay shows the saved state; the live entities
        // change at the next load of the stage.
        currentPlacements() = saved;
        // The status line is shown in the editor and also logged.
        state.statusLine = "Saved " + path;
    } else {
        state.statusLine = "Save failed: " + path + " was left as it was";
    }
    logMessage(state.statusLine.c_str());
    return ok;
}
