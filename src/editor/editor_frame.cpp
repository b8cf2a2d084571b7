// The editors' shared frame: the loop that paces frames and logic ticks, the
// dispatcher that sends the panel objects their GUI messages, and the check
// box, radio button, scroll bar and push button procedures.
#include "editor/editor_frame.h"

#include <allegro.h>

#include "editor/debug_overlay.h"
#include "editor/editor_state.h"
#include "editor/entity_info.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "input_audio/input.h"
#include "runtime/log.h"
#include "runtime/timing.h"
#include "runtime/world_slots.h"
#include "stage/stage_map.h"

namespace {

// The GUI colours initEditors installs as gui_fg_color, gui_mg_color and gui_bg_color.
const int GuiForeground = 0x9FA7C6;
const int GuiMiddle = 0x475489;
const int GuiBackground = 0x192142;
// The most logic ticks or frames that may stay pending after one has run; a larger backlog is
// dropped rather than caught up.
const int32_t MaxPendingTicks = 10;
const int32_t EscapeCooldownTicks = 50;
// The panel's offset while an editor runs. In the entity form, pointer positions at or left of two
// pixels past it reach no panel object.
const int32_t PanelAsideX = 766;
const int ThumbSpan = 48;  // two arrows and the thumb

// Image file names without folder, extension or type prefix, filled by buildFileLists.
struct FileLists {
    std::vector<std::string> backgrounds, sheets, tilesets;
};

FileLists fileLists;
// The panel of the editor running in the calling world. Each world runs on
// its own thread, so an editor open in one world never sees another's.
thread_local EditorPanel panel;

// Indexed by scroll type; scrollTypeName gives an empty string for any other number.
const char* const scrollTypeNames[ScrollTypeCount] = {
    "Fixed", "Move Slow", "Follow FG", "Hide", "Hide", "Fast Left", "Left Parallax Wind",
    "Left Parallax",
};

// Border points count as outside, so an object's edge pixels never hover, press or toggle it.
bool strictlyInside(const DIALOG* d, int x, int y) {
    return d->x < x && x < d->x + d->w && d->y < y && y < d->y + d->h;
}

// The check box and radio button face: the icon of the row, then the label.
void drawToggle(const DIALOG* d, int row) {
    // Icons come from the parts image: column 128 when clear and 144 when selected, with one
    // 16-pixel row per kind of toggle.
    int left = (d->flags & D_SELECTED) ? 144 : 128;
    int top = 16 * row;
    drawRect(SurfaceDebugParts, Rect{left, top, left + 16, top + 16}, d->x, d->y);
    if (d->dp != nullptr)
        drawText(static_cast<const char*>(d->dp), d->x + 20, d->y);
}

// A bar wider than it is tall drives the camera's x. Any other bar, including a square one, drives
// y.
bool horizontal(const DIALOG* d) { return d->w > d->h; }
int32_t barLength(const DIALOG* d) { return horizontal(d) ? d->w : d->h; }

// E and K of the bar's axis at the current zoom.
void scrollRange(const DIALOG* d, int64_t* range, int64_t* view) {
    // The range is the camera limit scaled by editorZoom()/32, and the view is a fixed extent per
    // axis. When range is at most view, the bar leaves the camera at 0.
    int32_t limit = horizontal(d) ? cameraLimitX() : cameraLimitY();
    *range = int64_t(limit) * editorZoom() / 32;
    *view = horizontal(d) ? 81920 : 61440;
}

int32_t clampThumb(const DIALOG* d, int32_t p) {
    // A bar shorter than ThumbSpan gives a negative most, and the thumb then sits at 0.
    int32_t most = barLength(d) - ThumbSpan;
    if (p > most)
        p = most;
    return p < 0 ? 0 : p;
}

// Clamps the thumb and moves the camera's axis to match it.
void applyThumb(DIALOG* d) {
    // The thumb is clamped here, so steps, drags and wheel turns may overshoot and d1 still ends
    // within 0 to length - 48.
    d->d1 = clampThumb(d, d->d1);
    int64_t range = 0, view = 0;
    scrollRange(d, &range, &view);
    int32_t camera = scrollCameraFor(barLength(d), range, view, d->d1);
    if (horizontal(d))
        setCameraPosition(camera, -1);
    else
        setCameraPosition(-1, camera);
}

void drawScrollBar(const DIALOG* d) {
    bool h = horizontal(d);
    // Horizontal pieces start at column 0 of the parts image and vertical ones at column 64, all
    // from its rows 20 to 36.
    int base = h ? 0 : 64;
    int length = barLength(d);
    auto piece = [&](int index, int offset) {
        int left = base + 16 * index;
        Rect r{left, 20, left + 16, 36};
        drawRect(SurfaceDebugParts, r, h ? d->x + offset : d->x, h ? d->y : d->y + offset);
    };
    piece(0, 0);
    // Track pieces go every 16 pixels. The end arrow is drawn after them and covers the last one,
    // and the thumb is drawn last so it covers the track beneath it.
    for (int offset = 16; offset < length; offset += 16)
        piece(1, offset);
    piece(2, length - 16);
    piece(3, 16 + d->d1);
}

// The scroll bar's per-tick click: start or stop a thumb drag on a new press,
// drag, or step by the arrows and the track.
void clickScrollBar(DIALOG* d) {
    int along = horizontal(d) ? mouseX() - d->x : mouseY() - d->y;
    int across = horizontal(d) ? mouseY() - d->y : mouseX() - d->x;
    int thickness = horizontal(d) ? d->h : d->w;
    int length = barLength(d);
    // Only a new press decides dragging: a press on the thumb starts a drag, a press anywhere else
    // ends it, and holding keeps whichever was chosen.
    if (mouseButtons().pressed & (MouseLeft | MouseRight)) {
        bool overThumb = across >= 0 && across < thickness && along >= 16 + d->d1 &&
                         along < 32 + d->d1;
        if (overThumb)
            d->flags |= ScrollDragging;
        else
            d->flags &= ~ScrollDragging;
    }
    if (d->flags & ScrollDragging) {
        // This keeps the thumb's centre, 24 past d1, under the pointer. For example, along 100
        // gives d1 76, so the thumb spans 92 to 108.
        d->d1 = along - 24;
    } else if (across >= 0 && across < thickness && along >= 0 && along < length) {
        // MSG_CLICK arrives on every tick the button is held. Holding an arrow therefore moves the
        // thumb 2 pixels per tick, and holding the track moves it 8 pixels per tick toward the
        // pointer.
        if (along < 16)
            d->d1 -= 2;
        else if (along >= length - 16)
            d->d1 += 2;
        else if (along < 16 + d->d1)
            d->d1 -= 8;
        else if (along >= 32 + d->d1)
            d->d1 += 8;
    }
    applyThumb(d);
    // Keeping focus during a drag lets sendFocusMessages keep clicking the bar after the pointer
    // leaves it.
    if (d->flags & ScrollDragging)
        panel.focused = d;
    else if (panel.focused == d)
        panel.focused = nullptr;
}

// 0 selects backgrounds, 1 sheets, and any other number tilesets.
std::vector<std::string>& listFor(int which) {
    return which == 0 ? fileLists.backgrounds : (which == 1 ? fileLists.sheets : fileLists.tilesets);
}

}  // namespace

void initEditors() {
    loadEntityInfo();
    disable_hardware_cursor();
    select_mouse_cursor(MOUSE_CURSOR_ALLEGRO);
    // A missing pointer image keeps Allegro's own pointer.
    BITMAP* pointer = load_bitmap("DEBUG/cursor.bmp", nullptr);
    if (pointer != nullptr) {
        set_mouse_sprite(pointer);
        // Allegro keeps using the sprite; it lives as long as the program.
    }
    show_mouse(screen);
    gui_fg_color = GuiForeground;
    gui_mg_color = GuiMiddle;
    gui_bg_color = GuiBackground;
    buildFileLists();
}

// Returns the matching names without folder, extension and the first prefixLength characters; for
// example, "bkSky.png" with prefix 2 gives "Sky". A name no longer than the prefix stays in the
// list as an empty string, and no match gives an empty list.
std::vector<std::string> listFiles(const char* pattern, size_t prefixLength) {
    std::vector<std::string> names;
    al_ffblk found;
    // Attributes of -1 accept entries of any attribute.
    if (al_findfirst(pattern, &found, -1) != 0)
        return names;
    do {
        char bare[1024];
        replace_extension(bare, found.name, "", sizeof bare);
        std::string name = get_filename(bare);
        // Replacing the extension with an empty one can leave a trailing dot, which is removed
        // here.
        if (!name.empty() && name.back() == '.')
            name.pop_back();
        names.push_back(name.size() > prefixLength ? name.substr(prefixLength) : std::string());
    } while (al_findnext(&found) == 0);
    al_findclose(&found);
    return names;
}

void buildFileLists() {
    // The prefixes stripped are "bk" (2), "Npc" (3) and "Prt" (3).
    fileLists.backgrounds = listFiles("data/bk*.png", 2);
    // The stage loader reads the entity sheets from data/npc; names are
    // case-sensitive on this system, so the list searches the same folder.
    fileLists.sheets = listFiles("data/npc/Npc*.png", 3);
    fileLists.tilesets = listFiles("data/Stage/Prt*.png", 3);
}

const std::vector<std::string>& backgroundNames() { return listFor(0); }
const std::vector<std::string>& sheetNames() { return listFor(1); }
const std::vector<std::string>& tilesetNames() { return listFor(2); }

const char* scrollTypeName(int value) {
    return value >= 0 && value < ScrollTypeCount ? scrollTypeNames[value] : "";
}

EditorPanel& activePanel() { return panel; }

void setActivePanel(DIALOG* objects, int count) {
    // Assigning a fresh EditorPanel also clears the focus and hover pointers, so neither points
    // into objects that are no longer shown.
    panel = EditorPanel();
    panel.objects = objects;
    panel.count = count;
}

int sendMessage(DIALOG* object, int msg, int c) {
    // A null object and the procedure-less end marker both answer D_O_K, so callers may pass
    // panel.focused or panel.hovered without checking them.
    if (object == nullptr || object->proc == nullptr)
        return D_O_K;
    return object_message(object, msg, c);
}

void broadcast(int msg, int c) {
    for (int i = 0; i < panel.count; ++i)
        sendMessage(&panel.objects[i], msg, c);
}

void startPanel(bool plainTextIsStatic) {
    for (int i = 0; i < panel.count; ++i) {
        DIALOG& d = panel.objects[i];
        // d_ctext_proc objects are always static text, and d_text_proc objects only when the
        // editor asks. Static text is white on -1, Allegro's transparent background, and gets no
        // focus message.
        bool staticText = d.proc == d_ctext_proc || (plainTextIsStatic && d.proc == d_text_proc);
        d.fg = staticText ? 0xFFFFFF : gui_fg_color;
        d.bg = staticText ? -1 : gui_bg_color;
        // The panel's objects are shared by the worlds: a focus another
        // world's editor left on one does not carry into this opening.
        if (!staticText)
            sendMessage(&d, MSG_LOSTFOCUS);
        sendMessage(&d, MSG_START);
    }
}

void drawStatusLine(const std::string& line, int x, int y) {
    if (!line.empty())
        drawPlainText(line.c_str(), x, y);
}

void takeFocus(DIALOG* object) {
    DIALOG* previous = panel.focused;
    // The new object hears of focus before the old one loses it. Retaking focus on the focused
    // object sends it no MSG_LOSTFOCUS.
    sendMessage(object, MSG_GOTFOCUS);
    if (previous != object)
        sendMessage(previous, MSG_LOSTFOCUS);
    panel.focused = object;
}

namespace {

// Focus moving to object on a hover change in the entity editor: a focused
// object that answers MSG_LOSTFOCUS with D_WANTFOCUS keeps it.
void takeFocusKeeping(DIALOG* object) {
    DIALOG* previous = panel.focused;
    // A previous holder that answers MSG_LOSTFOCUS with D_WANTFOCUS gets MSG_GOTFOCUS back, and
    // the new object gets nothing.
    if (previous != nullptr && previous != object &&
        (sendMessage(previous, MSG_LOSTFOCUS) & D_WANTFOCUS)) {
        sendMessage(previous, MSG_GOTFOCUS);
        return;
    }
    sendMessage(object, MSG_GOTFOCUS);
    panel.focused = object;
}

}  // namespace

void dispatchPanelMouse(bool entityForm) {
    const int mx = mouseX(), my = mouseY();
    const InputWord& buttons = mouseButtons();
    // Dropping focus before the objects are visited lets the same press hand focus to the object
    // under the pointer.
    if (entityForm && (buttons.pressed & MouseLeft) && panel.focused != nullptr &&
        !strictlyInside(panel.focused, mx, my)) {
        sendMessage(panel.focused, MSG_LOSTFOCUS);
        panel.focused = nullptr;
    }
    bool anyInside = false;
    // The loop condition never changes, so in the entity form no object is visited while the
    // pointer is at or left of 768.
    for (int i = 0; i < panel.count && (!entityForm || mx > PanelAsideX + 2); ++i) {
        DIALOG* d = &panel.objects[i];
        if (d->proc == nullptr || !strictlyInside(d, mx, my))
            continue;
        anyInside = true;
        if (d != panel.hovered) {
            sendMessage(panel.hovered, MSG_LOSTMOUSE);
            if (sendMessage(d, MSG_GOTMOUSE) & D_WANTFOCUS) {
                if (entityForm)
                    takeFocusKeeping(d);
                else
                    takeFocus(d);
            }
            panel.hovered = d;
        }
        // MSG_LPRESS and MSG_WANTFOCUS go out only on the tick the left button goes down, and
        // MSG_CLICK on every tick it is held. In the entity form, MSG_CLICK reaches only the
        // focused object, or any object when nothing has focus.
        if (buttons.held & MouseLeft) {
            if (buttons.pressed & MouseLeft) {
                sendMessage(d, MSG_LPRESS);
                if (sendMessage(d, MSG_WANTFOCUS) & D_WANTFOCUS)
                    takeFocus(d);
            }
            if (!entityForm || panel.focused == nullptr || panel.focused == d)
                sendMessage(d, MSG_CLICK);
        }
        if (buttons.pressed & MouseLeftReleased)
            sendMessage(d, MSG_LRELEASE);
    }
    if (!anyInside) {
        sendMessage(panel.hovered, MSG_LOSTMOUSE);
        panel.hovered = nullptr;
        // A left press on empty space drops focus as well as hover.
        if (buttons.pressed & MouseLeft) {
            sendMessage(panel.focused, MSG_LOSTFOCUS);
            panel.focused = nullptr;
        }
    }
}

void sendFocusMessages(bool entityForm) {
    if (panel.focused == nullptr)
        return;
    bool down = (mouseButtons().held & (MouseLeft | MouseRight)) != 0;
    // In the entity form, a focused object that is also hovered has already had this tick's
    // MSG_CLICK from dispatchPanelMouse.
    if (down && (!entityForm || panel.focused != panel.hovered))
        sendMessage(panel.focused, MSG_CLICK);
    int letter = letterTyped();
    if (letter != 0)
        sendMessage(panel.focused, MSG_CHAR, letter);
    if (!entityForm)
        return;
    int digit = digitTyped();
    if (digit != 0)
        sendMessage(panel.focused, MSG_CHAR, digit);
    // Arrow keys go to the focused object as MSG_CHAR with the key in the high byte and 0 in the
    // low byte.
    const struct { uint32_t key; int value; } arrows[] = {
        {KeyLeft, 0x5200}, {KeyUp, 0x5400}, {KeyRight, 0x5300}, {KeyDown, 0x5500}};
    for (const auto& arrow : arrows) {
        // Focus is re-checked for each key, since a handler can clear panel.focused, as
        // endScrollDrag does.
        if (panel.focused != nullptr && (gameKeys().pressed & arrow.key))
            sendMessage(panel.focused, MSG_CHAR, arrow.value);
    }
}

void drawPendingEditorFrames(void (*draw)(), const char* backlogMessage) {
    // One frame is drawn per pending editor tick. If more than 10 remain after a draw, for example
    // 15 pending leaving 14, the rest are dropped and backlogMessage is logged.
    while (editorTicks > 0) {
        draw();
        if (--editorTicks > MaxPendingTicks) {
            editorTicks = 0;
            logMessage(backlogMessage);
            break;
        }
    }
}

void runPendingEditorTicks(void (*tick)(), const char* backlogMessage) {
    // Logic ticks follow the same rule as frames: one tick runs per pending tick, and a backlog
    // over 10 is dropped with a log message.
    while (logicTicks > 0) {
        tick();
        if (--logicTicks > MaxPendingTicks) {
            logMessage(backlogMessage);
            logicTicks = 0;
            break;
        }
        // The next tick's poll would forget the press: the loop must see it.
        if (gameKeys().pressed & KeyEscape)
            break;
    }
}

namespace {

// The steps of the editor running in the calling world; they live in that
// world's runEditor call.
thread_local const EditorSteps* runningSteps = nullptr;

// One logic tick of the running editor, in the fixed order.
void editorTick() {
    // Input is polled first so the editor's logic sees this tick's keys and mouse.
    pollGameInput();
    pollEntryKeys();
    slideDebugPanel();
    runningSteps->logic();
    advanceTileAnimation();
    selectWorldSlot();
}

}  // namespace

void runEditor(const EditorSteps& editor) {
    // The steps are copied and the outer pointer is saved, so an editor run from inside another
    // restores the outer one's steps when it returns.
    const EditorSteps steps = editor;
    const EditorSteps* outer = runningSteps;
    runningSteps = &steps;
    setPanelTarget(PanelAsideX);
    setEditorMode(steps.mode);
    // The GUI draws on the back buffer while editing and on the screen again afterwards.
    gui_set_screen(backBuffer());
    // Clears editor ticks counted before the editor opened.
    editorTicks = 0;
    setActivePanel(steps.panel, steps.panelCount);
    // start runs before MSG_START is sent, so scroll bars place their thumbs from the camera that
    // start leaves.
    steps.start();
    startPanel(steps.plainTextIsStatic);
    while (!(gameKeys().pressed & KeyEscape) && closeRequested == 0) {
        passWorldGate();
        drawPendingEditorFrames(steps.draw, steps.frameBacklogMessage);
        runPendingEditorTicks(editorTick, steps.logicBacklogMessage);
        waitForEditorTick();
    }
    steps.end();
    gui_set_screen(screen);
    setEditorMode(EditorPlaying);
    setActivePanel(nullptr, 0);
    setPanelTarget(0);
    escapeCooldown = EscapeCooldownTicks;
    runningSteps = outer;
}

int32_t scrollThumbFor(int32_t length, int64_t range, int64_t view, int32_t camera) {
    // Example: with range 245760 and view 81920, span is 640. For length 400 and camera 81920,
    // this gives 400 * 320 / 640 = 200, within the limit of 352.
    int64_t span = (range - view) / 256;
    if (range <= view || span <= 0)
        return 0;
    int64_t p = int64_t(length) * (camera / 256) / span;
    int64_t most = length - ThumbSpan;
    if (p > most)
        p = most;
    return int32_t(p < 0 ? 0 : p);
}

int32_t scrollCameraFor(int32_t length, int64_t range, int64_t view, int32_t p) {
    if (range <= view || length <= 0)
        return 0;
    // This is the inverse of scrollThumbFor: with the same numbers, thumb 200 gives camera 200 *
    // 163840 / 400 = 81920.
    return int32_t(int64_t(p) * (range - view) / length);
}

int editorCheckProc(int msg, DIALOG* d, int) {
    if (msg == MSG_DRAW)
        drawToggle(d, 0);
    else if (msg == MSG_LPRESS && strictlyInside(d, mouseX(), mouseY()))
        d->flags ^= D_SELECTED;
    return D_O_K;
}

int editorRadioProc(int msg, DIALOG* d, int c) {
    if (msg == MSG_DRAW) {
        drawToggle(d, d->d2);
    } else if (msg == MSG_LPRESS && strictlyInside(d, mouseX(), mouseY())) {
        // The broadcast clears every radio in group d1, this one included, and only then is this
        // one selected. MSG_RADIO resets all of an object's flags, not just D_SELECTED.
        broadcast(MSG_RADIO, d->d1);
        d->flags |= D_SELECTED;
    } else if (msg == MSG_RADIO && c == d->d1) {
        d->flags = 0;
    }
    return D_O_K;
}

int editorScrollProc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_DRAW:
        drawScrollBar(d);
        break;
    case MSG_START: {
        int64_t range = 0, view = 0;
        scrollRange(d, &range, &view);
        // The thumb starts where the camera already is on the bar's axis.
        d->d1 = scrollThumbFor(barLength(d), range, view, horizontal(d) ? cameraX() : cameraY());
        break;
    }
    case MSG_CLICK:
        clickScrollBar(d);
        break;
    case MSG_WHEEL:
        // A positive wheel count moves the thumb toward the start by that many pixels, and
        // applyThumb then clamps it.
        d->d1 -= c;
        applyThumb(d);
        break;
    default:
        break;
    }
    return D_O_K;
}

void endScrollDrag(DIALOG* bar) {
    // Lets an editor end a drag from outside, without waiting for the next press on the bar.
    bar->flags &= ~ScrollDragging;
    if (panel.focused == bar)
        panel.focused = nullptr;
}

int editorButtonProc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_DRAW:
        return d_button_proc(msg, d, c);
    case MSG_LPRESS:
        d->flags |= D_SELECTED;
        // dp3, when set, is called as a function with no arguments on press, so the button acts on
        // press rather than on release.
        if (d->dp3 != nullptr)
            reinterpret_cast<void (*)()>(d->dp3)();
        return D_REDRAWME;
    case MSG_LRELEASE:
        d->flags &= ~D_SELECTED;
        return D_REDRAWME;
    case MSG_LOSTMOUSE:
        // Leaving the button clears its pressed look without asking for a redraw.
        d->flags &= ~D_SELECTED;
        break;
    default:
        break;
    }
    return D_O_K;
}
