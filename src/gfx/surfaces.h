// The surface table: 33 numbered bitmaps, the back buffer and the font.
#pragma once

#include <cstdint>

struct BITMAP;
struct Font;

using SurfaceId = int32_t;

enum SurfaceSlot : SurfaceId {
    SurfaceTitle = 0,
    SurfaceParticle = 1,
    SurfaceTileset = 2,
    SurfaceDebugFrame = 3,
    SurfaceDebugParts = 4,
    SurfaceTileTypes = 5,
    SurfaceFade = 6,
    SurfaceEntityPreview = 7,
    SurfaceItemImage = 8,
    SurfaceArms = 11,
    SurfaceArmsImage = 12,
    SurfaceStageImage = 14,
    SurfaceMyChar = 16,
    SurfaceBullet = 17,
    SurfaceCaret = 19,
    SurfaceNpcSym = 20,
    SurfaceStageSheet1 = 21,
    SurfaceStageSheet2 = 22,
    SurfaceNpcRegu = 23,
    SurfaceTextBox = 26,
    SurfaceFace = 27,
    SurfaceBackground = 28,
    SurfaceTextLine0 = 30,
    SurfaceTextLine1 = 31,
    SurfaceTextLine2 = 32,
    SurfaceCount = 33,
};

const uint32_t MaskColour = 0xFF00FF;

// Start-up: loading screen, back buffer, font and every start-up slot. The
// font is the system's, else the game's own "data/coure.fon", at a 20-pixel
// line; fatal "Can't load the font!" when neither loads.
void loadSurfaces();
// Where start-up looks for the system font; null restores the usual place.
// Lets tests start up as on a machine without it.
void setSystemFontPath(const char* path);

// The image file a start-up slot is loaded from, relative to the game folder;
// nullptr for the stage slots, the work surfaces and unused slots.
const char* startupSurfacePath(SurfaceId id);

// Replaces slot id with the image at path: format 1 PNG, 0 any format Allegro
// knows. Fatal "Can't find image <path>" when it cannot be loaded, "Invalid
// img format number" for another format. Returns id.
SurfaceId loadSurface(SurfaceId id, const char* path, int format);

// Stage images: a missing file leaves the slot empty.
void loadTileset(const char* path);                       // slot 2
void loadBackground(const char* path);                    // slot 28
void loadStageSheets(const char* first, const char* second);  // slots 21, 22

// Height of the tileset in 32-pixel rows.
int tilesetRows();

// Fills the back buffer with black within its clip rectangle (all of it
// while drawing is not limited).
void clearBackBuffer();
// Fills slot id with the mask colour; below 0 means the back buffer; above 32
// does nothing.
void clearSurface(SurfaceId id);

// Destroys the back buffer, the font and every slot; shuts the font layer down.
void releaseSurfaces();

// The bitmap of slot id, or null for an empty slot or an id outside 0-32.
BITMAP* surface(SurfaceId id);
BITMAP* backBuffer();
Font* gameFont();

// A number that changes whenever slot id gets another bitmap or is cleared,
// so that what was measured on a slot's picture can tell it is stale even
// when a new bitmap reuses the old one's address.
uint32_t surfaceVersion(SurfaceId id);

// Puts a bitmap into a slot (destroying the previous one), the table taking
// ownership; used by start-up and by tests.
void setSurface(SurfaceId id, BITMAP* bitmap);
void setBackBuffer(BITMAP* bitmap);
void setGameFont(Font* font);
