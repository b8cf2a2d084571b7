// Stage loading: the table entry's files replace the loaded stage; and the
// map save, which writes the layers back and rewrites the table entry.
#include "stage/stage_load.h"

#include <string>

#include "entity/entity.h"
#include "entity/placements.h"
#include "gfx/background.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "runtime/file_io.h"
#include "runtime/log.h"
#include "script/tsc.h"
#include "stage/stage_local.h"
#include "stage/stage_table.h"

namespace {

// The text of a name field; fatal when it could lead outside data/.
std::string checkedName(const char* field, size_t size) {
    std::string name = fieldText(field, size);
    if (!isSafeStageName(name))
        fatalError(("Invalid stage file name: " + name).c_str());
    return name;
}

std::string mapPath(const StageEntry& entry) {
    return "data/Stage/" + checkedName(entry.filename, sizeof entry.filename) + ".pxm";
}

// The entry's file paths; fatal when a name could lead outside data/.
StageFilePaths stagePaths(const StageEntry& entry) {
    checkedName(entry.tileset, sizeof entry.tileset);
    checkedName(entry.filename, sizeof entry.filename);
    checkedName(entry.bgName, sizeof entry.bgName);
    checkedName(entry.npc1, sizeof entry.npc1);
    checkedName(entry.npc2, sizeof entry.npc2);
    return stageFilePaths(entry);
}

void readAttributes(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes))
        fatalError((path + " <- Couldn't find(pxa)").c_str());
    decodeAttributes(bytes.data(), bytes.size(), stageMap.attributes);
    stageMap.hasAttributes = true;
}

// Decodes the map file's bytes into the layers; an old one-layer map is
// converted and written back at once in the four-layer format.
void readLayers(const std::string& path, const std::vector<uint8_t>& bytes) {
    MapDecodeResult result = decodeMap(bytes.data(), bytes.size(), stageMap.attributes, stageMap.map);
    if (result == MapTooLarge)
        fatalError((path + " <- Map size does not fit the file(pxm)").c_str());
    stageMap.hasLayers = true;
    if (result == MapDecodedOneLayer)
        saveMap();
}

void loadStageImages(const StageEntry& entry, const StageFilePaths& paths) {
    loadTileset(paths.tileset.c_str());
    loadBackground(paths.background.c_str());
    setCameraLimits(stageMap.map.width, stageMap.map.height);
    setBackgroundMode(entry.scrollType);
    loadStageSheets(paths.sheet1.c_str(), paths.sheet2.c_str());
}

}  // namespace

void releaseStageMap() {
    for (std::vector<uint8_t>& layer : stageMap.map.layers)
        std::vector<uint8_t>().swap(layer);
    stageMap.map.width = 0;
    stageMap.map.height = 0;
    stageMap.hasLayers = false;
    stageMap.hasAttributes = false;
}

void loadStage(int n) {
    if (n < 0 || n >= stageCount())
        fatalError("Map number out of bounds");
    const StageEntry& entry = stageEntry(n);
    // Names are checked before anything is released or opened.
    StageFilePaths paths = stagePaths(entry);
    setCurrentStage(n);
    releaseStageMap();
    clearEntities();
    readAttributes(paths.attributes);
    std::vector<uint8_t> mapBytes;
    if (!readWholeFile(paths.map, mapBytes))
        fatalError((paths.map + " <- Couldn't find(pxm)").c_str());
    // Entities are created before the map layers are read.
    loadStagePlacements(paths.placements);
    readLayers(paths.map, mapBytes);
    loadStageScript(paths.script.c_str());
    loadStageImages(entry, paths);
}

void saveMap() {
    if (!stageMap.hasLayers)
        return;
    std::string path = mapPath(stageEntry(currentStage()));
    if (!writeFileReplacing(path, encodeMap(stageMap.map))) {
        logMessagef("Couldn't save the map %s", path.c_str());
        return;
    }
    saveStageEntry();
}

std::string placementPath(int n) {
    int stage = n < 0 ? currentStage() : n;
    if (stage >= stageCount())
        fatalError("Map number out of bounds");
    const StageEntry& entry = stageEntry(stage);
    return "data/Stage/" + checkedName(entry.filename, sizeof entry.filename) + ".pxe";
}
