// Whole-stage pictures. The stage's files go into the game's own state as
// stage loading puts them there, and the picture is drawn by the game's map
// drawing in the editors' zoomed layout, whose tile (0, 0) starts at pixel
// (0, 0) with the camera at 0: at the full zoom each tile lands exactly where
// the game draws it, shifted by the half tile that the game's camera never
// shows. The back buffer is pointed at the picture (or at windows of it).
#include "stage_render.h"

#include <allegro.h>
#include <loadpng.h>
#include <png.h>

#include <algorithm>
#include <set>

#include "editor/editor_state.h"
#include "editor/entity_editor.h"
#include "editor/entity_info.h"
#include "entity/entity.h"
#include "entity/entity_table.h"
#include "gfx/background.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "runtime/file_io.h"
#include "stage/stage_map.h"

namespace {

// The translucent copy that draws the tile-type overlay leaves out whatever
// starts beyond the screen's size, so the overlay is drawn one screen-sized
// window of the picture at a time.
const int OverlayWindowWidth = 1280;
const int OverlayWindowHeight = 800;
const int32_t UnitsPerPixel = 256;

bool loadImage(const StageFiles& files, const std::string& rel, SurfaceId slot,
               std::string& error) {
    BITMAP* image = load_png(files.path(rel).c_str(), nullptr);
    if (image == nullptr) {
        error = rel + " cannot be read as a PNG image";
        return false;
    }
    setSurface(slot, image);
    return true;
}

bool drawsBackground(int32_t mode) {
    return mode == BackgroundFixed || mode == BackgroundMoveSlow || mode == BackgroundFollow;
}

bool checkPictureSize(const StageFiles& files, const MapImage& map, int zoom, std::string& error) {
    int64_t w = int64_t(map.width) * zoom, h = int64_t(map.height) * zoom;
    if (w > 0 && h > 0 && w <= RenderSideLimit && h <= RenderSideLimit && w * h <= RenderPixelLimit)
        return true;
    error = files.paths.map + " is " + std::to_string(map.width) + " x " +
            std::to_string(map.height) + " tiles: its picture would be " + std::to_string(w) +
            " x " + std::to_string(h) + " pixels, where a picture has 1-" +
            std::to_string(RenderSideLimit) + " pixels a side and at most " +
            std::to_string(RenderPixelLimit) + " in all";
    return false;
}

// Puts the map into the stage module as stage loading leaves it.
void installMap(const StageData& data) {
    createEmptyMap(data.map.width, data.map.height);
    for (int k = 0; k < MapLayerCount; ++k)
        replaceLayer(k, data.map.layers[k].data());
    for (size_t t = 0; t < AttributeCount; ++t)
        setAttribute(int(t), data.attributes[t]);
    setCameraLimits(data.map.width, data.map.height);
}

// The entity info of a kind that names a picture, or null.
const EntityInfo* kindPicture(int32_t kind) {
    const std::vector<EntityInfo>& table = entityInfoTable();
    if (kind < 0 || kind >= EntityKindCount || size_t(kind) >= table.size())
        return nullptr;
    const EntityInfo& info = table[size_t(kind)];
    const Rect& r = info.spriteRect;
    return !info.name.empty() && r.right > r.left && r.bottom > r.top ? &info : nullptr;
}

// True when the entity editor draws a picture of the kind: it names one that
// lies inside its sheet.
bool drawsPicture(int32_t kind) {
    const EntityInfo* info = kindPicture(kind);
    if (info == nullptr)
        return false;
    BITMAP* sheet = surface(SurfaceId(entityTable().surface[kind]));
    const Rect& r = info->spriteRect;
    return sheet != nullptr && r.left >= 0 && r.top >= 0 && r.right <= sheet->w &&
           r.bottom <= sheet->h;
}

bool loadEntityData(const StageFiles& files, std::string& error) {
    EntityTable table;
    std::FILE* file = std::fopen(files.path(EntityTablePath).c_str(), "rb");
    bool complete = file != nullptr && readEntityTable(file, table);
    if (file != nullptr)
        std::fclose(file);
    if (!complete) {
        error = std::string(EntityTablePath) + " cannot be read as an entity table";
        return false;
    }
    setEntityTable(table);
    // Without the info file every kind is drawn as its marker, as in the editor.
    std::vector<uint8_t> bytes;
    EntityInfoSet info;
    if (readWholeFile(files.path(EntityInfoPath), bytes))
        info = parseEntityInfo(reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                               [](int, const std::string&) {});
    setEntityInfo(info);
    return true;
}

// The sheets that the placed kinds' pictures come from: the stage's own two
// and the start-up images.
bool loadPlacedSheets(const StageFiles& files, const std::vector<Placement>& placements,
                      std::string& error) {
    std::set<SurfaceId> slots;
    for (const Placement& p : placements) {
        if (kindPicture(p.kind) != nullptr)
            slots.insert(SurfaceId(entityTable().surface[p.kind]));
    }
    for (SurfaceId slot : slots) {
        std::string path = slot == SurfaceStageSheet1   ? files.paths.sheet1
                           : slot == SurfaceStageSheet2 ? files.paths.sheet2
                           : startupSurfacePath(slot) != nullptr ? startupSurfacePath(slot)
                                                                 : "";
        if (path.empty())
            setSurface(slot, nullptr);
        else if (!loadImage(files, path, slot, error))
            return false;
    }
    return true;
}

bool loadPlacements(const StageFiles& files, const StageData& data, std::string& error) {
    if (!loadEntityData(files, error) ||
        !loadImage(files, startupSurfacePath(SurfaceDebugParts), SurfaceDebugParts, error) ||
        !loadPlacedSheets(files, data.placements, error))
        return false;
    PlacementSet& set = currentPlacements();
    set.entries = data.placements;
    set.count = int16_t(data.placements.size());
    return true;
}

// --- Drawing ----------------------------------------------------------------

// The game's drawing state that a render changes and puts back.
struct BorrowedView {
    int32_t editorMode;
    int32_t zoom;
    int32_t cameraX;
    int32_t cameraY;
};

BorrowedView enterEditorView(int zoom) {
    BorrowedView saved{editorMode(), editorZoom(), cameraX(), cameraY()};
    setEditorMode(EditorMap);
    setEditorZoom(zoom);
    while (tileAnimationCounter() != 0)
        advanceTileAnimation();
    return saved;
}

void leaveEditorView(const BorrowedView& saved) {
    setBackBuffer(nullptr);
    setEditorMode(saved.editorMode);
    setEditorZoom(saved.zoom);
    setCameraPosition(saved.cameraX, saved.cameraY);
}

// Points the back buffer at a part of the picture, with the camera on the
// part's top-left corner.
void drawOnto(BITMAP* picture, int left, int top, int width, int height) {
    setBackBuffer(create_sub_bitmap(picture, left, top, width, height));
    setCameraPosition(left * UnitsPerPixel, top * UnitsPerPixel);
}

// The background tiled over the whole picture from world pixel (0, 0), the
// centre of the first tile: what the game shows with the camera at 0 in
// every mode that draws one, and at any camera in "Follow FG". It is scaled
// with the map.
void drawStageBackground(BITMAP* picture, int zoom) {
    BITMAP* image = surface(SurfaceBackground);
    if (image == nullptr || !drawsBackground(getBackgroundMode()))
        return;
    BITMAP* copy = image;
    if (zoom != RenderFullZoom) {
        copy = create_bitmap(std::max(1, image->w * zoom / RenderFullZoom),
                             std::max(1, image->h * zoom / RenderFullZoom));
        if (copy == nullptr)
            return;
        stretch_blit(image, copy, 0, 0, image->w, image->h, 0, 0, copy->w, copy->h);
    }
    int anchor = zoom / 2;
    for (int y = anchor % copy->h - copy->h; y < picture->h; y += copy->h) {
        for (int x = anchor % copy->w - copy->w; x < picture->w; x += copy->w)
            draw_sprite(picture, copy, x, y);
    }
    if (copy != image)
        destroy_bitmap(copy);
}

void drawTileTypes(BITMAP* picture) {
    for (int top = 0; top < picture->h; top += OverlayWindowHeight) {
        for (int left = 0; left < picture->w; left += OverlayWindowWidth) {
            drawOnto(picture, left, top, std::min(OverlayWindowWidth, picture->w - left),
                     std::min(OverlayWindowHeight, picture->h - top));
            drawAttributeOverlay();
        }
    }
    drawOnto(picture, 0, 0, picture->w, picture->h);
}

// A kind without a picture shows its number in its marker, shadowed, where
// the number fits in the cell.
void drawKindNumber(const Placement& p, int zoom) {
    BITMAP* dest = backBuffer();
    std::string text = std::to_string(p.kind);
    int width = text_length(font, text.c_str());
    int height = text_height(font);
    if (dest == nullptr || width > zoom)
        return;
    int x = p.tileX * zoom + (zoom - width) / 2;
    int y = p.tileY * zoom + (zoom - height) / 2;
    textout_ex(dest, font, text.c_str(), x + 1, y + 1, rgbPixel(dest, 0x000000), -1);
    textout_ex(dest, font, text.c_str(), x, y, rgbPixel(dest, 0xFFFFFF), -1);
}

// The numbers go over every placement, so that a placement drawn later on
// the same tile does not hide one.
void drawStagePlacements(int zoom) {
    for (const Placement& p : currentPlacements().entries)
        drawPlacement(p, false, zoom);
    for (const Placement& p : currentPlacements().entries) {
        if (!drawsPicture(p.kind))
            drawKindNumber(p, zoom);
    }
}

// libpng's output into a byte vector.
void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

}  // namespace

bool loadStageForRender(const StageFiles& files, const RenderOptions& options,
                        std::string& error) {
    StageData data;
    if (!readStageData(files, options.entities, data, error) ||
        !checkPictureSize(files, data.map, options.zoom, error))
        return false;
    for (SurfaceId slot : {SurfaceTileset, SurfaceBackground, SurfaceStageSheet1, SurfaceStageSheet2})
        setSurface(slot, nullptr);
    installMap(data);
    setBackgroundMode(files.entry.scrollType);
    currentPlacements() = PlacementSet();
    if (!loadImage(files, files.paths.tileset, SurfaceTileset, error))
        return false;
    if (drawsBackground(files.entry.scrollType) &&
        !loadImage(files, files.paths.background, SurfaceBackground, error))
        return false;
    if (options.attributes &&
        !loadImage(files, startupSurfacePath(SurfaceTileTypes), SurfaceTileTypes, error))
        return false;
    return !options.entities || loadPlacements(files, data, error);
}

int renderWidth(const RenderOptions& options) {
    return mapWidth() * options.zoom;
}

int renderHeight(const RenderOptions& options) {
    return mapHeight() * options.zoom;
}

BITMAP* renderStage(const RenderOptions& options) {
    BITMAP* picture = create_bitmap(renderWidth(options), renderHeight(options));
    if (picture == nullptr)
        return nullptr;
    clear_to_color(picture, 0);
    BorrowedView saved = enterEditorView(options.zoom);
    drawOnto(picture, 0, 0, picture->w, picture->h);
    drawStageBackground(picture, options.zoom);
    for (int k = 0; k < MapLayerCount; ++k) {
        if (options.layers[k])
            drawMapLayer(k);
    }
    if (options.attributes)
        drawTileTypes(picture);
    if (options.entities)
        drawStagePlacements(options.zoom);
    if (options.grid)
        drawMapBounds(true);
    leaveEditorView(saved);
    return picture;
}

std::vector<uint8_t> encodePng(BITMAP* picture) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    std::vector<uint8_t> row(size_t(picture->w) * 3);
    const int depth = bitmap_color_depth(picture);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return std::vector<uint8_t>();
    }
    png_set_write_fn(png, &out, appendPngBytes, flushNothing);
    png_set_IHDR(png, info, png_uint_32(picture->w), png_uint_32(picture->h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            int c = getpixel(picture, x, y);
            row[size_t(x) * 3] = uint8_t(getr_depth(depth, c));
            row[size_t(x) * 3 + 1] = uint8_t(getg_depth(depth, c));
            row[size_t(x) * 3 + 2] = uint8_t(getb_depth(depth, c));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}
