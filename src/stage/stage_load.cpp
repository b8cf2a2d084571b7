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

// The file names of one stage, checked to stay inside data/.
struct StagePaths {
    std::string attributes;
    std::string map;
    std::string tileset;
    std::string background;
    std::string sheet1;
    std::string sheet2;
    std::string placements;
    std::string script;
};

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

StagePaths stagePaths(const StageEntry& entry) {
    std::string tileset = checkedName(entry.tileset, sizeof entry.tileset);
    StagePaths paths;
    paths.attributes = "data/Stage/" + tileset + ".pxa";
    paths.map = mapPath(entry);
    std::string filename = checkedName(entry.filename, sizeof entry.filename);
    paths.placements = "data/Stage/" + filename + ".pxe";
    paths.script = "data/Stage/" + filename + ".tsc";
    paths.tileset = "data/Stage/Prt" + tileset + ".png";
    paths.background = "data/" + checkedName(entry.bgName, sizeof entry.bgName) + ".png";
    paths.sheet1 = "data/npc/Npc" + checkedName(entry.npc1, sizeof entry.npc1) + ".png";
    paths.sheet2 = "data/npc/Npc" + checkedName(entry.npc2, sizeof entry.npc2) + ".png";
    return paths;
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

void loadStageImages(const StageEntry& entry, const StagePaths& paths) {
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
    StagePaths paths = stagePaths(entry);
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

bool saveMap() {
    if (!stageMap.hasLayers || currentStage() < 0 || currentStage() >= stageCount())
        return false;
    const StageEntry& entry = stageEntry(currentStage());
    std::string name = fieldText(entry.filename, sizeof entry.filename);
    if (!isSafeStageName(name)) {
        logMessagef("Couldn't save the map: invalid file name %s", name.c_str());
        return false;
    }
    std::string path = "data/Stage/" + name + ".pxm";
    std::vector<uint8_t> table;
    if (!stageTableWithCurrentEntry(table))
        return false;
    // The map and the table change together or not at all.
    if (!writeFilesReplacing({{path, encodeMap(stageMap.map)}, {stageTablePath(), table}})) {
        logMessagef("Couldn't save the map %s", path.c_str());
        return false;
    }
    return true;
}

std::string placementPath(int n) {
    int stage = n < 0 ? currentStage() : n;
    if (stage >= stageCount())
        fatalError("Map number out of bounds");
    const StageEntry& entry = stageEntry(stage);
    return "data/Stage/" + checkedName(entry.filename, sizeof entry.filename) + ".pxe";
}
