// What the map and entity editors share: start-up GUI setup, the image file
// lists, the editor loop with its pacing, the panel dispatcher that drives
// the panels' GUI objects, and the editors' own control procedures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DIALOG;

// Start-up: the entity info file, mouse pointer, GUI colours and the file
// lists.
void initEditors();

// The image file lists, each in the order the folder search returned them,
// names without folder, extension and prefix.
const std::vector<std::string>& backgroundNames();  // data/bk*.png
const std::vector<std::string>& sheetNames();       // data/npc/Npc*.png
const std::vector<std::string>& tilesetNames();     // data/Stage/Prt*.png
// Rebuilds the lists from the working directory.
void buildFileLists();
// The matches of pattern with prefixLength characters cut from the front.
std::vector<std::string> listFiles(const char* pattern, size_t prefixLength);

// The stage scroll types by value 0-7.
const char* scrollTypeName(int value);
const int ScrollTypeCount = 8;

// A screen rectangle; a point on its border is outside.
struct ScreenRegion {
    int left, top, right, bottom;
    bool contains(int x, int y) const { return left < x && x < right && top < y && y < bottom; }
};
// Where both editors show the map and its two scroll bars.
const ScreenRegion CanvasRegion{0, 0, 752, 784};
const ScreenRegion ScrollXRegion{0, 784, 752, 800};
const ScreenRegion ScrollYRegion{752, 0, 768, 784};

// A panel: its objects and which of them has the mouse and the focus.
struct EditorPanel {
    DIALOG* objects = nullptr;
    int count = 0;
    DIALOG* hovered = nullptr;  // hoveredControl
    DIALOG* focused = nullptr;  // focusedControl
};

// The panel of the editor running in the calling world (empty when none
// runs there).
EditorPanel& activePanel();
void setActivePanel(DIALOG* objects, int count);

// Sends msg to the object; null objects are ignored.
int sendMessage(DIALOG* object, int msg, int c = 0);
// Sends msg to every object of the active panel in array order.
void broadcast(int msg, int c = 0);
// Colours every object (static text white on nothing), drops any focus it
// shows and sends MSG_START.
void startPanel(bool plainTextIsStatic);
// Gives the focus to object, taking it from the previous holder.
void takeFocus(DIALOG* object);

// The panel dispatcher's mouse part: hover, presses and releases of the
// objects under the mouse, or losing hover and focus when none is. The
// entity editor's form (entityForm) also drops the focus on a left press
// outside the focused object, looks at objects only right of the canvas,
// lets a focused object that wants to keep the focus keep it on a hover
// change, and clicks a hovered object only when no other one has the focus.
void dispatchPanelMouse(bool entityForm = false);
// The focused object's MSG_CLICK while a button is down and MSG_CHAR with
// the typed letter. The entity editor's form clicks it only while it is not
// hovered and also types digits, Backspace, Delete and the arrow keys.
void sendFocusMessages(bool entityForm = false);

// An editor's steps and panel, handed to the frame when the editor opens.
struct EditorSteps {
    int32_t mode;  // editorMode while it runs
    void (*start)();
    void (*draw)();
    void (*logic)();
    void (*end)();
    const char* frameBacklogMessage;
    const char* logicBacklogMessage;
    DIALOG* panel;
    int panelCount;
    bool plainTextIsStatic;
};
// Runs the editor until Escape or closeRequested, then hands the world back
// to the game with Escape ignored for 50 ticks. The steps and the panel
// state belong to the calling world for as long as the editor runs.
void runEditor(const EditorSteps& steps);

// An editor's status line (the last save's result) at (x, y); nothing when
// it is empty.
void drawStatusLine(const std::string& line, int x, int y);

// One pass of each half of the loop: draws frames while editorTicks is
// positive, runs ticks while logicTicks is; more than 10 still pending after
// one logs the message and drops the backlog. The ticks stop after one that
// saw Escape newly pressed, leaving the rest pending, so the press that
// closes the editor is never overwritten by a later poll.
void drawPendingEditorFrames(void (*draw)(), const char* backlogMessage);
void runPendingEditorTicks(void (*tick)(), const char* backlogMessage);

// Thumb position of a scroll bar of length L for a camera position (world
// units), scroll range E and view size K (world units at the zoom).
int32_t scrollThumbFor(int32_t length, int64_t range, int64_t view, int32_t camera);
// Camera position for thumb position p.
int32_t scrollCameraFor(int32_t length, int64_t range, int64_t view, int32_t p);

// Control procedures.
int editorCheckProc(int msg, DIALOG* d, int c);
int editorRadioProc(int msg, DIALOG* d, int c);
int editorScrollProc(int msg, DIALOG* d, int c);
// A push button drawn as Allegro's; a press runs the function in dp3.
int editorButtonProc(int msg, DIALOG* d, int c);
// The scroll bar's dragging flag in its flags.
const int ScrollDragging = 0x100;
// Ends a thumb drag when the button is let go, releasing the focus.
void endScrollDrag(DIALOG* bar);
