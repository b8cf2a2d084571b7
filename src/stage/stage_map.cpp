// The loaded map's tiles and attributes: lookups and edits.
#include "stage/stage_map.h"

#include <cstring>

#include "stage/stage_local.h"

// The one loaded map, shared with loading and drawing through stage_local.h; every lookup below
// checks hasLayers, which stays false while a load is under way.
StageMap stageMap;

namespace {

// True only for an existing cell of layer 0-3 of a loaded map; with width 40, x 40 is already off
// the map.
bool onMap(int x, int y, int k) {
    return stageMap.hasLayers && k >= 0 && k < MapLayerCount && x >= 0 && y >= 0 &&
           x < stageMap.map.width && y < stageMap.map.height;
}

// Row-major index in size_t: with width 40, cell (3, 2) is 3 + 2 * 40 = 83.
size_t cellIndex(int x, int y) {
    return size_t(x) + size_t(y) * size_t(stageMap.map.width);
}

}  // namespace

int32_t mapWidth() {
    return stageMap.map.width;
}

int32_t mapHeight() {
    return stageMap.map.height;
}

int tileAt(int x, int y, int k) {
    if (!onMap(x, y, k))
        return -1;
    return stageMap.map.layers[k][cellIndex(x, y)];
}

int attributeOf(int t) {
    if (t < 0 || t >= int(AttributeCount))
        return -1;
    return stageMap.attributes[t];
}

int attributeAt(int x, int y) {
    return attributeOf(tileAt(x, y, 2));
}

CollisionMap collisionMap() {
    CollisionMap m;
    const std::vector<uint8_t>& layer = stageMap.map.layers[2];
    const size_t cells = size_t(stageMap.map.width) * size_t(stageMap.map.height);
    // Cells stay null unless layer 2 covers every width x height cell, so attributeIn never
    // indexes past the layer.
    if (!stageMap.hasLayers || cells == 0 || layer.size() < cells)
        return m;
    m.cells = layer.data();
    m.attributes = stageMap.attributes;
    m.width = stageMap.map.width;
    m.height = stageMap.map.height;
    return m;
}

void setTile(int value, int x, int y, int k) {
    if (onMap(x, y, k))
        stageMap.map.layers[k][cellIndex(x, y)] = uint8_t(value);
}

void setAttribute(int t, int a) {
    // The uint8_t cast keeps the index inside the 256-entry table: t 300 writes entry 44.
    stageMap.attributes[uint8_t(t)] = uint8_t(a);
}

uint8_t* copyLayer(int k) {
    size_t cells = size_t(stageMap.map.width) * size_t(stageMap.map.height);
    // Zero-filled, so the caller gets width x height zero bytes when no map is loaded or k is
    // outside 0-3; release with delete[].
    uint8_t* copy = new uint8_t[cells]();
    if (stageMap.hasLayers && k >= 0 && k < MapLayerCount)
        std::memcpy(copy, stageMap.map.layers[k].data(), cells);
    return copy;
}

void replaceLayer(int k, const uint8_t* tiles) {
    if (!stageMap.hasLayers || k < 0 || k >= MapLayerCount || !tiles)
        return;
    std::vector<uint8_t>& layer = stageMap.map.layers[k];
    // Copies the layer's own size, so tiles must hold at least width x height bytes.
    std::memcpy(layer.data(), tiles, layer.size());
}

uint8_t* layerCells(int k) {
    if (!stageMap.hasLayers || k < 0 || k >= MapLayerCount || stageMap.map.layers[k].empty())
        return nullptr;
    return stageMap.map.layers[k].data();
}

void createEmptyMap(int32_t width, int32_t height) {
    // Sizes below 1 become 0, giving empty layers; hasLayers is set only after the layers and
    // attributes are reset.
    releaseStageMap();
    stageMap.map.width = width > 0 ? width : 0;
    stageMap.map.height = height > 0 ? height : 0;
    size_t cells = size_t(stageMap.map.width) * size_t(stageMap.map.height);
    for (std::vector<uint8_t>& layer : stageMap.map.layers)
        layer.assign(cells, 0);
    std::memset(stageMap.attributes, 0, sizeof stageMap.attributes);
    stageMap.hasLayers = true;
}
