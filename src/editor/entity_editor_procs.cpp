// The entity editor's own dialog procedures: the category and subcategory
// list boxes and the entity picker, with the category tree they show.
#include <algorithm>

#include "editor/editor_frame.h"
#include "editor/entity_editor_local.h"
#include "entity/entity_table.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "input_audio/input.h"

namespace {

// Each list box shows three rows. A click's row is found by the third of the box's height it lands
// in.
const int ListRows = 3;
const int KeyUpChar = 0x5400;    // the frame's MSG_CHAR values of the arrows
const int KeyDownChar = 0x5500;

// Uses the category list's d1. Returns null when that index lies outside the tree.
const EntityCategory* selectedCategory() {
    const std::vector<EntityCategory>& tree = entityCategories();
    int i = entityPanel[EntityPanelCategories].d1;
    return i >= 0 && size_t(i) < tree.size() ? &tree[size_t(i)] : nullptr;
}

// R: how far the picker scrolls, at least `least`.
int pickerRange(int least) {
    // For example, 10 kinds give 640 - 279 = 361. Three kinds give -87, which becomes `least`: 1
    // where the result is a divisor, 0 where it is the scroll limit.
    int r = int(pickerKinds().size()) * PickerRowHeight - PickerViewH;
    return std::max(r, least);
}

void restartPicker() {
    entityPanel[EntityPanelPicker].d1 = 0;
    entityPanel[EntityPanelPicker].d2 = 0;
}

int listSize(DIALOG* d) {
    int size = 0;
    // By the list-callback convention that categoryName and subcategoryName keep, index -1 writes
    // the count into size and returns null.
    reinterpret_cast<char* (*)(int, int*)>(d->dp)(-1, &size);
    return size;
}

// d1 is the selected row and d2 the first visible one. With d2 = 0 and d1 = 3, d2 becomes 1.
void keepRowVisible(DIALOG* d) {
    if (d->d1 < d->d2)
        d->d2 = d->d1;
    if (d->d1 >= d->d2 + ListRows)
        d->d2 = d->d1 - ListRows + 1;
}

// A new selection in a list: the lists below it and the picker start over.
void listChanged(DIALOG* d) {
    if (d == &entityPanel[EntityPanelCategories]) {
        // The subcategory list belongs to the old category, so it starts again at its first row.
        entityPanel[EntityPanelSubcategories].d1 = 0;
        entityPanel[EntityPanelSubcategories].d2 = 0;
    }
    restartPicker();
}

// A press or hold in a list: a visible row by the third of the box, stepping
// above and below the box, or the scroll position in the right strip.
void clickList(DIALOG* d) {
    int count = listSize(d);
    if (count <= 0)
        return;
    int mx = mouseX(), my = mouseY();
    int& repeat = entityLocal.repeatCounter;
    // The 14-pixel strip on the right maps the mouse's height to a scroll position. With 7 items
    // (most = 4), h = 30 and a click 15 pixels down, 15 * 5 / 30 gives 2.
    if (mx >= d->x + d->w - 14 && my >= d->y && my < d->y + d->h) {
        int most = std::max(count - ListRows, 0);
        d->d2 = std::min(most, (my - d->y) * (most + 1) / d->h);
    } else if (my < d->y) {
        // While the mouse is held outside the box, the selection moves one row every RepeatTicks
        // (11) ticks.
        if (++repeat % RepeatTicks == 0 && d->d1 > 0)
            --d->d1;
        keepRowVisible(d);
    } else if (my >= d->y + d->h) {
        if (++repeat % RepeatTicks == 0 && d->d1 < count - 1)
            ++d->d1;
        keepRowVisible(d);
    } else {
        int row = (my - d->y) * ListRows / d->h;
        // A click inside the box picks the visible row under it, capped at the last item.
        d->d1 = std::min(d->d2 + row, count - 1);
    }
    // This runs on every press, even one that leaves the selection as it was. Any click in a list
    // therefore restarts the picker.
    listChanged(d);
}

// Up and Down in a focused list move its selection by one row.
int listKey(DIALOG* d, int c) {
    // Other characters, and moves past either end, return D_O_K and leave the list alone.
    int step = c == KeyUpChar ? -1 : (c == KeyDownChar ? 1 : 0);
    int row = d->d1 + step;
    if (step == 0 || row < 0 || row >= listSize(d))
        return D_O_K;
    d->d1 = row;
    keepRowVisible(d);
    listChanged(d);
    return D_USED_CHAR;
}

int thumbTop(const DIALOG* d) {
    // The thumb runs over a 263-pixel track below the 20-pixel header. pickerRange(1) keeps the
    // divisor at 1 or more; at full scroll the thumb top sits at d->y + 283.
    return d->y + 20 + d->d2 * 263 / pickerRange(1);
}

bool overThumb(const DIALOG* d, int mx, int my) {
    // The thumb is 16 pixels tall, inside the 18-pixel strip on the right.
    return mx >= d->x + d->w - 18 && mx < d->x + d->w && my >= thumbTop(d) &&
           my < thumbTop(d) + 16;
}

void clickPicker(DIALOG* d) {
    int mx = mouseX(), my = mouseY();
    int rows = int(pickerKinds().size());
    int& repeat = entityLocal.repeatCounter;
    if (d->flags & PickerDragging) {
        // The mouse's height, less 28 and clamped to 0..263, maps linearly onto 0..range. A point
        // 159 pixels down gives 131/263 of the range.
        d->d2 = pickerRange(0) * std::min(std::max(my - d->y - 28, 0), 263) / 263;
    } else if (mx < d->x + d->w - 18) {
        // Holding above the column header steps the selection up and scrolls it to the top of the
        // view.
        if (my < d->y + 18) {
            if (++repeat % RepeatTicks == 0 && d->d1 > 0) {
                --d->d1;
                d->d2 = d->d1 * PickerRowHeight;
            }
        } else if (my >= d->y + d->h) {
            if (++repeat % RepeatTicks == 0 && d->d1 < rows - 1) {
                ++d->d1;
                // 279 - 64 = 215, so the newly selected row's bottom meets the view's bottom.
                d->d2 = d->d1 * PickerRowHeight - 215;
            }
        } else if (rows > 0) {
            // The header's 20 pixels are taken off the mouse's height, and the scroll is added
            // back. With d2 = 100 and a click 60 pixels down, (60 + 100 - 20) / 64 gives row 2.
            d->d1 = std::min((my + d->d2 - d->y - 20) / PickerRowHeight, rows - 1);
            d->d1 = std::max(d->d1, 0);
        }
    } else if (my < thumbTop(d)) {
        // A click above or below the thumb moves the scroll by 4 pixels per tick.
        d->d2 -= 4;
    } else if (my >= thumbTop(d) + 16) {
        d->d2 += 4;
    }
    // Every case above can overshoot the scroll range; this brings d2 back within 0..range.
    clampPickerScroll(d);
}

// A kind's sprite with its top-left at (x, y) of dest.
void drawKindSprite(BITMAP* dest, int32_t kind, int x, int y) {
    const EntityInfo* info = infoOf(kind);
    // Draws nothing for kinds with no info, kinds beyond the entity table, or sprites with an
    // empty rectangle.
    if (info == nullptr || kind >= EntityKindCount)
        return;
    BITMAP* sheet = surface(SurfaceId(entityTable().surface[kind]));
    const Rect& r = info->spriteRect;
    if (sheet != nullptr && r.right > r.left && r.bottom > r.top)
        masked_blit(sheet, dest, r.left, r.top, x, y, r.right - r.left, r.bottom - r.top);
}

// The off-screen view of the picker's rows, made again when the depth changes.
BITMAP* pickerView(BITMAP* like) {
    BITMAP*& view = entityLocal.pickerView;
    if (view == nullptr || bitmap_color_depth(view) != bitmap_color_depth(like)) {
        if (view != nullptr)
            destroy_bitmap(view);
        // This can return null, which drawPicker checks for.
        view = create_bitmap_ex(bitmap_color_depth(like), PickerViewW, PickerViewH);
    }
    return view;
}

void drawPickerRow(BITMAP* view, const DIALOG* d, size_t row) {
    // Rows above the scroll position get a negative top, and the view bitmap clips them.
    int top = int(row) * PickerRowHeight - d->d2;
    int32_t kind = int32_t(pickerKinds()[row]);
    int fg = rgbPixel(view, uint32_t(gui_fg_color));
    if (int(row) == d->d1)
        rectfill(view, 0, top, 435, top + PickerRowHeight - 1, rgbPixel(view, 0x45558A));
    const EntityInfo* info = infoOf(kind);
    if (info != nullptr) {
        int h = info->spriteRect.bottom - info->spriteRect.top;
        // Centres the sprite vertically in its 64-pixel row.
        drawKindSprite(view, kind, 32, top + (PickerRowHeight - h) / 2);
        textout_ex(view, font, info->name.c_str(), 175, top + 30, fg, -1);
    } else {
        textprintf_ex(view, font, 175, top + 30, fg, -1, "Entity_%d", kind);
    }
    // Life, damage and experience are shown only for kinds inside the entity table.
    if (kind < EntityKindCount) {
        const EntityTable& t = entityTable();
        textprintf_centre_ex(view, font, 368, top + 30, fg, -1, "%d / %d / %d",
                             int(t.life[kind]), int(t.damage[kind]), int(t.exp[kind]));
    }
}

void drawPicker(DIALOG* d) {
    BITMAP* dest = gui_get_screen();
    if (dest == nullptr)
        return;
    int fg = rgbPixel(dest, uint32_t(gui_fg_color));
    // The frame and column headings go straight to the screen. The rows are drawn off screen and
    // copied in below the header, so they clip at the view's edge.
    rect(dest, d->x, d->y, d->x + d->w - 1, d->y + d->h - 1, fg);
    rect(dest, d->x + 1, d->y + 1, d->x + d->w - 2, d->y + d->h - 2, fg);
    hline(dest, d->x, d->y + 18, d->x + d->w - 1, fg);
    hline(dest, d->x, d->y + 19, d->x + d->w - 1, fg);
    textout_ex(dest, font, "Sprite", d->x + 32, d->y + 6, fg, -1);
    textout_ex(dest, font, "Name", d->x + 178, d->y + 6, fg, -1);
    textout_ex(dest, font, "HP  DAM  EXP", d->x + 326, d->y + 6, fg, -1);
    BITMAP* view = pickerView(dest);
    if (view == nullptr)
        return;
    clear_to_color(view, rgbPixel(view, uint32_t(gui_bg_color)));
    BITMAP* parts = surface(SurfaceDebugParts);
    if (parts != nullptr) {
        // Tiles the track down column 436, then places the thumb at the same position thumbTop
        // uses, relative to the view.
        for (int y = 0; y < PickerViewH; y += 16)
            masked_blit(parts, view, 80, 20, 436, y, 16, 16);
        masked_blit(parts, view, 112, 20, 436, d->d2 * 263 / pickerRange(1), 16, 16);
    }
    const size_t rows = pickerKinds().size();
    // Starts at the first row that can be seen and stops once a row begins below the view.
    for (size_t row = size_t(d->d2 / PickerRowHeight);
         row < rows && int(row) * PickerRowHeight <= d->d2 + 296; ++row)
        drawPickerRow(view, d, row);
    blit(view, dest, 0, 0, d->x + 2, d->y + 20, PickerViewW, PickerViewH);
}

}  // namespace

const std::vector<uint32_t>& pickerKinds() {
    // Out-of-range selections get this empty list, so callers can take the size and index it
    // without checking for null.
    static const std::vector<uint32_t> none;
    const EntityCategory* category = selectedCategory();
    int i = entityPanel[EntityPanelSubcategories].d1;
    if (category == nullptr || i < 0 || size_t(i) >= category->subcategories.size())
        return none;
    return category->subcategories[size_t(i)].kinds;
}

char* categoryName(int index, int* size) {
    const std::vector<EntityCategory>& tree = entityCategories();
    // This follows Allegro's d_list_proc convention: a negative index reports the count; otherwise
    // the name is returned. const_cast only fits the callback's type.
    if (index < 0) {
        *size = int(tree.size());
        return nullptr;
    }
    return size_t(index) < tree.size() ? const_cast<char*>(tree[size_t(index)].name.c_str())
                                       : nullptr;
}

char* subcategoryName(int index, int* size) {
    const EntityCategory* category = selectedCategory();
    // With no category selected, the list has no rows.
    int count = category == nullptr ? 0 : int(category->subcategories.size());
    if (index < 0) {
        *size = count;
        return nullptr;
    }
    return index < count ? const_cast<char*>(category->subcategories[size_t(index)].name.c_str())
                         : nullptr;
}

const EntityInfo* infoOf(int32_t kind) {
    const std::vector<EntityInfo>& table = entityInfoTable();
    // Returns null for kinds that are negative, beyond the table, or have an empty name, meaning
    // the file said nothing of them.
    if (kind < 0 || size_t(kind) >= table.size() || table[size_t(kind)].name.empty())
        return nullptr;
    return &table[size_t(kind)];
}

void clampPickerScroll(DIALOG* d) {
    // The minimum is applied last, so when the range is 0 or less, the scroll is 0.
    d->d2 = std::min(std::max(d->d2, 0), pickerRange(0));
}

int entityListProc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_CLICK:
        clickList(d);
        return D_O_K;
    case MSG_CHAR:
        return listKey(d, c);
    case MSG_WANTFOCUS:
    // Returning D_WANTFOCUS on MSG_LOSTFOCUS refuses to give up the focus.
    case MSG_LOSTFOCUS:
        return D_WANTFOCUS;
    case MSG_GOTMOUSE:
    // Presses, double-clicks and key messages are swallowed so d_list_proc does not handle them as
    // well. Drawing and everything else go to it.
    case MSG_LPRESS:
    case MSG_DCLICK:
    case MSG_KEY:
        return D_O_K;
    default:
        return d_list_proc(msg, d, c);
    }
}

int pickerProc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_DRAW:
        drawPicker(d);
        break;
    case MSG_LPRESS:
        // The drag flag stays set until MSG_START or the end of the editor. clickPicker reads it
        // while the button is held.
        if (overThumb(d, mouseX(), mouseY()))
            d->flags |= PickerDragging;
        break;
    case MSG_CLICK:
        clickPicker(d);
        break;
    case MSG_WHEEL:
        // Each wheel notch scrolls a tenth of the range. With a range under 10, the step is 0.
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
