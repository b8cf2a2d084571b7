// TEMPORARY, test-only: minimal stand-ins for functions of modules that are
// built on other branches (stage map, flags, script start, sound, camera and
// drawing), so the unit tests link before those modules are merged. Delete
// this file when the real modules arrive.
#include <allegro.h>

#include <cstring>
#include <vector>

#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "input_audio/sound.h"
#include "pending_links.h"
#include "runtime/timing.h"
#include "script/flags.h"
#include "script/script_run.h"
#include "stage/stage_map.h"

namespace {

// The map is held as four tile layers of width * height bytes in row-major order, plus one
// attribute byte for each tile value 0..255.
struct StandInMap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> layers[4];
    uint8_t attributes[256] = {};
};

// Module-wide state shared by the functions below; createEmptyMap, clearAllFlags, resetCamera and
// the take functions reset it.
StandInMap stageMap;
// Flag n is bit n % 8 of byte n / 8; the flag functions ignore any n of 8000 or more, so such a
// flag always reads false.
uint8_t flags[FlagBytes];
std::vector<int> soundsPlayed;
std::vector<int> eventsStarted;

struct StandInCamera {
    int32_t x = 0, y = 0;
    const int32_t* targetX = nullptr;
    const int32_t* targetY = nullptr;
    int32_t divisor = 16;
};
StandInCamera camera;

BITMAP* surfaces[SurfaceCount] = {};
BITMAP* back = nullptr;

}  // namespace

// Replaces the whole map, attributes included, and zero-fills each layer; a 24 x 30 map gives 720
// bytes per layer.
void createEmptyMap(int32_t width, int32_t height) {
    stageMap = StandInMap();
    stageMap.width = width;
    stageMap.height = height;
    for (auto& layer : stageMap.layers)
        layer.assign(size_t(width) * size_t(height), 0);
}
int32_t mapWidth() { return stageMap.width; }
int32_t mapHeight() { return stageMap.height; }
// Returns -1 for a cell off the map or a layer outside 0..3, and attributeAt and setTile rely on
// that as their bounds check.
int tileAt(int x, int y, int k) {
    if (x < 0 || y < 0 || x >= stageMap.width || y >= stageMap.height || k < 0 || k > 3)
        return -1;
    return stageMap.layers[k][size_t(y) * stageMap.width + x];
}
int attributeOf(int t) { return (t >= 0 && t < 256) ? stageMap.attributes[t] : -1; }
int attributeAt(int x, int y) {
    // The attribute comes from the tile on layer 2; an off-map cell gives -1 rather than attribute
    // 0.
    int t = tileAt(x, y, 2);
    return t < 0 ? -1 : stageMap.attributes[t];
}
// Writes only where tileAt finds a cell; value is cut to one byte, so 0x141 would store 0x41.
void setTile(int value, int x, int y, int k) {
    if (tileAt(x, y, k) >= 0)
        stageMap.layers[k][size_t(y) * stageMap.width + x] = uint8_t(value);
}
// t is masked to 0..255, so 256 writes tile 0's attribute.
void setAttribute(int t, int a) { stageMap.attributes[t & 0xFF] = uint8_t(a); }

bool testFlag(uint32_t n) { return n < 8000 && (flags[n / 8] >> (n % 8) & 1); }
void setFlag(uint32_t n) { if (n < 8000) flags[n / 8] |= uint8_t(1 << (n % 8)); }
void clearFlag(uint32_t n) { if (n < 8000) flags[n / 8] &= uint8_t(~(1 << (n % 8))); }
void clearAllFlags() { std::memset(flags, 0, sizeof flags); }
// block must hold at least FlagBytes bytes.
void loadFlags(const uint8_t* block) { std::memcpy(flags, block, sizeof flags); }

// Records n for takeStartedEvents and sets EventBegun and ScriptRunning in the game mode.
void startEvent(int n) {
    eventsStarted.push_back(n);
    setGameModeBits(EventBegun | ScriptRunning);
}
// Swaps the record out, so each call returns only events started since the previous call, oldest
// first.
std::vector<int> takeStartedEvents() {
    std::vector<int> taken;
    taken.swap(eventsStarted);
    return taken;
}

void playSound(int n) { soundsPlayed.push_back(n); }
// Same swap as takeStartedEvents, for sound numbers.
std::vector<int> takePlayedSounds() {
    std::vector<int> taken;
    taken.swap(soundsPlayed);
    return taken;
}

void resetCamera() { camera = StandInCamera(); }
void setCameraTarget(const int32_t* x, const int32_t* y, int32_t divisor) {
    camera.targetX = x;
    camera.targetY = y;
    camera.divisor = divisor;
}
// Targets the object's own x and y fields, so the object must stay alive while it is followed. A
// null object keeps the old target but still sets the divisor.
void followObject(const SpriteObject* object, int32_t divisor) {
    if (object != nullptr) {
        camera.targetX = &object->x;
        camera.targetY = &object->y;
    }
    camera.divisor = divisor;
}
// True if either pointer matches, so passing nullptr for one axis tests only the other.
bool isCameraTarget(const int32_t* x, const int32_t* y) {
    return x == camera.targetX || y == camera.targetY;
}
// Clears the low 8 bits before subtracting the camera and shifting, so results round toward minus
// infinity: world 0x1FF gives 1 and world -1 gives -1 when the camera is at 0.
int32_t worldToScreenX(int32_t wx) { return ((wx & ~0xFF) - camera.x) >> 8; }
int32_t worldToScreenY(int32_t wy) { return ((wy & ~0xFF) - camera.y) >> 8; }

BITMAP* surface(SurfaceId id) { return (id >= 0 && id < SurfaceCount) ? surfaces[id] : nullptr; }
// Takes ownership: the slot's previous bitmap is destroyed before the new one is stored. An id out
// of range returns without touching any slot.
void setSurface(SurfaceId id, BITMAP* bitmap) {
    if (id < 0 || id >= SurfaceCount)
        return;
    if (surfaces[id] != nullptr)
        destroy_bitmap(surfaces[id]);
    surfaces[id] = bitmap;
}
BITMAP* backBuffer() { return back; }
// Takes ownership, destroying the previous back buffer first.
void setBackBuffer(BITMAP* bitmap) {
    if (back != nullptr)
        destroy_bitmap(back);
    back = bitmap;
}
// masked_blit skips mask-coloured pixels; the call does nothing when either the surface or the
// back buffer is missing.
void drawRect(SurfaceId id, const Rect& r, int sx, int sy) {
    if (surface(id) != nullptr && back != nullptr)
        masked_blit(surface(id), back, r.left, r.top, sx, sy, r.right - r.left, r.bottom - r.top);
}
void drawRectWorld(SurfaceId id, const Rect& r, int32_t wx, int32_t wy) {
    drawRect(id, r, worldToScreenX(wx), worldToScreenY(wy));
}
// White text on a transparent background (-1); a null text or a missing buffer draws nothing.
void drawPlainText(const char* text, int x, int y) {
    if (back != nullptr && text != nullptr)
        textout_ex(back, font, text, x, y, makecol(255, 255, 255), -1);
}
void drawPlainNumber(int x, int y, int n) {
    if (back != nullptr)
        textprintf_ex(back, font, x, y, makecol(255, 255, 255), -1, "%d", n);
}
void drawPlainNumberRight(int x, int y, int n) {
    if (back != nullptr)
        textprintf_right_ex(back, font, x, y, makecol(255, 255, 255), -1, "%d", n);
}
