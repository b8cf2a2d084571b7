// The surface table: start-up images and work bitmaps, the stage's images,
// the back buffer every frame is composed on, and the program's font.
#include "gfx/surfaces.h"

#include <allegro.h>
#include <loadpng.h>

#include <cstring>
#include <string>

#include "gfx/font.h"
#include "gfx/gfx_local.h"
#include "runtime/log.h"

namespace {

// The start-up slots' images, in loading order.
struct StartupImage {
    SurfaceId id;
    // Relative to the working folder; loadSurfaces loads each as a PNG, and startupSurfacePath
    // answers from the same table.
    const char* path;
};
// Slots 2, 7, 21, 22, 28 and 30 to 32 are absent, as are the numbers the enum skips, so
// startupSurfacePath gives null for them.
const StartupImage StartupImages[] = {
    {SurfaceTitle, "data/Title.png"},           {SurfaceParticle, "data/Particle.png"},
    {SurfaceDebugFrame, "DEBUG/frame.png"},     {SurfaceDebugParts, "DEBUG/parts.png"},
    {SurfaceTileTypes, "DEBUG/VL_Tiles32.png"}, {SurfaceFade, "data/Fade.png"},
    {SurfaceItemImage, "data/ItemImage.png"},   {SurfaceArms, "data/Arms.png"},
    {SurfaceArmsImage, "data/ArmsImage.png"},   {SurfaceStageImage, "data/StageImage.png"},
    {SurfaceMyChar, "data/MyChar.png"},         {SurfaceBullet, "data/Bullet.png"},
    {SurfaceCaret, "data/Caret.png"},           {SurfaceNpcSym, "data/npc/NpcSym.png"},
    {SurfaceNpcRegu, "data/npc/NpcRegu.png"},   {SurfaceTextBox, "data/TextBox.png"},
    {SurfaceFace, "data/Face.png"},
};

// The table owns whatever it holds: each setter destroys the object it replaces unless the same
// pointer is set again.
struct SurfaceTable {
    BITMAP* slots[SurfaceCount] = {};
    // Bumped by setSurface and clearSurface, and wraps around as an unsigned count; the back
    // buffer has no version.
    uint32_t versions[SurfaceCount] = {};
    BITMAP* backBuffer = nullptr;
    Font* font = nullptr;
};

SurfaceTable table;

const int FontHeight = 20;

#ifdef _WIN32
const char* const DefaultSystemFontPath = "C:\\Windows\\Fonts\\simsun.ttc";
#else
// A face whose letters share one width: the message box types every
// character into a fixed 11-pixel cell, and a proportional face would leave
// holes after the narrow letters.
const char* const DefaultSystemFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
#endif
const char* const GameFontPath = "data/coure.fon";
// The pointer is stored, not copied, so a string given to setSystemFontPath must stay alive until
// loadSurfaces has run.
const char* systemFontPath = DefaultSystemFontPath;

bool validSlot(SurfaceId id) {
    return id >= 0 && id < SurfaceCount;
}

// A blank work bitmap: all mask colour, so it shows nothing until drawn on.
void createWorkSurface(SurfaceId id, int width, int height) {
    // If creation fails, setSurface still runs with null, which empties the slot and destroys the
    // bitmap it held.
    BITMAP* bitmap = create_bitmap(width, height);
    if (bitmap != nullptr)
        clear_to_color(bitmap, colourOf(bitmap, MaskColour));
    setSurface(id, bitmap);
}

// Replaces a stage slot with the PNG at path; a missing file empties it.
void loadStageSurface(SurfaceId id, const char* path) {
    // Whether the path is null or the PNG fails to load, the slot ends up empty and its old bitmap
    // is destroyed.
    setSurface(id, path != nullptr ? load_png(path, nullptr) : nullptr);
}

void showLoadingScreen() {
    // Drawn straight onto the screen at (240, 210) before any back buffer exists; a missing file
    // just skips it.
    BITMAP* loading = load_bitmap("data/Loading.bmp", nullptr);
    if (loading == nullptr)
        return;
    if (screen != nullptr) {
        acquire_bitmap(screen);
        blit(loading, screen, 0, 0, 240, 210, loading->w, loading->h);
        release_bitmap(screen);
    }
    destroy_bitmap(loading);
}

void loadGameFont() {
    fontLayerInit();
    Font* font = loadFont(systemFontPath);
    // The system font is tried first; the game's own file is only the fallback.
    if (font == nullptr)
        font = loadFont(GameFontPath);
    if (font == nullptr)
        fatalError("Can't load the font!");
    setGameFont(font);
    setFontHeight(font, FontHeight);
}

}  // namespace

void setSystemFontPath(const char* path) {
    systemFontPath = path != nullptr ? path : DefaultSystemFontPath;
}

void loadSurfaces() {
    showLoadingScreen();
    // Created before the font and the images, so the fatal errors below leave a back buffer to be
    // destroyed.
    setBackBuffer(create_bitmap(SCREEN_W, SCREEN_H));
    loadGameFont();
    // Every start-up image is required: loadSurface treats any missing one as fatal.
    for (const StartupImage& image : StartupImages)
        loadSurface(image.id, image.path, 1);
    createWorkSurface(SurfaceEntityPreview, 452, 279);
    createWorkSurface(SurfaceTextLine0, 460, 20);
    createWorkSurface(SurfaceTextLine1, 460, 20);
    createWorkSurface(SurfaceTextLine2, 460, 20);
}

const char* startupSurfacePath(SurfaceId id) {
    for (const StartupImage& image : StartupImages)
        if (image.id == id)
            return image.path;
    return nullptr;
}

SurfaceId loadSurface(SurfaceId id, const char* path, int format) {
    // The old bitmap is destroyed before loading, so a failed load leaves the slot empty. For an
    // id outside 0 to 32, setSurface destroys the loaded bitmap, yet the id is still returned.
    if (validSlot(id))
        setSurface(id, nullptr);
    BITMAP* bitmap = nullptr;
    if (format == 1)
        bitmap = load_png(path, nullptr);
    else if (format == 0)
        bitmap = load_bitmap(path, nullptr);
    else
        fatalError("Invalid img format number");
    if (bitmap == nullptr)
        fatalError((std::string("Can't find image ") + path).c_str());
    setSurface(id, bitmap);
    return id;
}

void loadTileset(const char* path) {
    loadStageSurface(SurfaceTileset, path);
}

void loadBackground(const char* path) {
    loadStageSurface(SurfaceBackground, path);
}

void loadStageSheets(const char* first, const char* second) {
    loadStageSurface(SurfaceStageSheet1, first);
    loadStageSurface(SurfaceStageSheet2, second);
}

int tilesetRows() {
    BITMAP* tileset = surface(SurfaceTileset);
    // Partial rows are dropped by the integer division: a tileset 488 pixels tall gives 15.
    return tileset != nullptr ? tileset->h / 32 : 0;
}

void clearBackBuffer() {
    BITMAP* b = table.backBuffer;
    if (b == nullptr)
        return;
    if (!is_memory_bitmap(b)) {
        clear_to_color(b, 0);
        return;
    }
    // Black is all zero bytes at every depth; the clip rectangle is what
    // clear_to_color fills.
    const size_t pixelBytes = size_t(bitmap_color_depth(b) + 7) / 8;
    // Nothing is cleared for an empty clip width. Otherwise each row from ct to cb-1 gets (cr -
    // cl) * pixelBytes zero bytes; at 32 bits with a clip of 0 to 640, that is 2560 bytes.
    if (b->cr <= b->cl)
        return;
    for (int y = b->ct; y < b->cb; ++y)
        std::memset(b->line[y] + size_t(b->cl) * pixelBytes, 0, size_t(b->cr - b->cl) * pixelBytes);
}

void clearSurface(SurfaceId id) {
    if (id >= SurfaceCount)
        return;
    // A negative id clears the back buffer and leaves every version unchanged.
    BITMAP* target = id < 0 ? table.backBuffer : table.slots[id];
    if (id >= 0)
        ++table.versions[id];
    if (target != nullptr)
        clear_to_color(target, colourOf(target, MaskColour));
}

void releaseSurfaces() {
    // The shown-frame copy is freed first, together with the back buffer it mirrors.
    releasePresentedFrame();
    setBackBuffer(nullptr);
    setGameFont(nullptr);
    for (SurfaceId id = 0; id < SurfaceCount; ++id)
        setSurface(id, nullptr);
    fontLayerExit();
}

BITMAP* surface(SurfaceId id) {
    return validSlot(id) ? table.slots[id] : nullptr;
}

BITMAP* backBuffer() {
    return table.backBuffer;
}

Font* gameFont() {
    return table.font;
}

void setSurface(SurfaceId id, BITMAP* bitmap) {
    if (!validSlot(id)) {
        if (bitmap != nullptr)
            destroy_bitmap(bitmap);
        return;
    }
    // Setting the bitmap the slot already holds keeps it alive, but still bumps the version.
    if (table.slots[id] != nullptr && table.slots[id] != bitmap)
        destroy_bitmap(table.slots[id]);
    table.slots[id] = bitmap;
    ++table.versions[id];
}

uint32_t surfaceVersion(SurfaceId id) {
    return validSlot(id) ? table.versions[id] : 0;
}

void setBackBuffer(BITMAP* bitmap) {
    if (table.backBuffer != nullptr && table.backBuffer != bitmap)
        destroy_bitmap(table.backBuffer);
    table.backBuffer = bitmap;
}

void setGameFont(Font* font) {
    if (table.font != nullptr && table.font != font)
        destroyFont(table.font);
    table.font = font;
}
