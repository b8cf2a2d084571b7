// Stage loading: the table entry's files replace the loaded stage; and the
// map save, which writes the layers back and rewrites the table entry.
#include "stage/stage_load.h"

#include <sys/stat.h>

#include <cstdio>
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

// The text of a name field, or nothing when it could lead outside data/.
bool safeName(const char* field, size_t size, std::string& name) {
    name = fieldText(field, size);
    return isSafeStageName(name);
}

// The text of a name field; fatal when it could lead outside data/.
std::string checkedName(const char* field, size_t size) {
    std::string name;
    if (!safeName(field, size, name))
        fatalError(("Invalid stage file name: " + name).c_str());
    return name;
}

// prefix + name + ".png", or "" with a log line when the name is unsafe: a
// missing image is never a failure, so neither is an unusable name.
std::string imagePath(const char* prefix, const char* field, size_t size) {
    std::string name;
    if (!safeName(field, size, name)) {
        logMessagef("Invalid stage file name, image skipped: %s", name.c_str());
        return "";
    }
    return prefix + name + ".png";
}

bool readableFile(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

const char* pathOrNone(const std::string& path) {
    return path.empty() ? nullptr : path.c_str();
}

// The entry's file paths; fatal when the tileset or file name could lead
// outside data/. An image whose name is unsafe gets an empty path and is not
// loaded.
StageFilePaths stagePaths(const StageEntry& entry) {
    checkedName(entry.tileset, sizeof entry.tileset);
    checkedName(entry.filename, sizeof entry.filename);
    StageFilePaths paths = stageFilePaths(entry);
    paths.background = imagePath("data/", entry.bgName, sizeof entry.bgName);
    paths.sheet1 = imagePath("data/npc/Npc", entry.npc1, sizeof entry.npc1);
    paths.sheet2 = imagePath("data/npc/Npc", entry.npc2, sizeof entry.npc2);
    return paths;
}

// The file of the current stage with the given extension, or "" with a log
// line when the stage is not in the table or its name is unsafe: a save from
// an editor is refused, never the end of the program.
std::string savePath(int n, const char* extension, const char* what) {
    if (n < 0 || n >= stageCount()) {
        logMessagef("Couldn't save the %s: stage %d is not in the table", what, n);
        return "";
    }
    const StageEntry& entry = stageEntry(n);
    std::string name;
    if (!safeName(entry.filename, sizeof entry.filename, name)) {
        logMessagef("Couldn't save the %s: invalid stage file name %s", what, name.c_str());
        return "";
    }
    return "data/Stage/" + name + extension;
}

void readAttributes(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes))
        fatalError((path + " <- Couldn't find(pxa)").c_str());
    decodeAttributes(bytes.data(), bytes.size(), stageMap.attributes);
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
    loadBackground(pathOrNone(paths.background));
    setCameraLimits(stageMap.map.width, stageMap.map.height);
    setBackgroundMode(entry.scrollType);
    loadStageSheets(pathOrNone(paths.sheet1), pathOrNone(paths.sheet2));
}

}  // namespace

std::string stageEntryProblem(const StageEntry& entry) {
    std::string name;
    if (!safeName(entry.tileset, sizeof entry.tileset, name))
        return "\"" + name + "\" is not a safe tileset name";
    if (!safeName(entry.filename, sizeof entry.filename, name))
        return "\"" + name + "\" is not a safe file name";
    if (name.empty())
        return "the file name is empty";
    const StageFilePaths paths = stageFilePaths(entry);
    for (const std::string* path : {&paths.map, &paths.placements, &paths.script, &paths.attributes}) {
        if (!readableFile(*path))
            return "there is no " + *path;
    }
    return "";
}

void releaseStageMap() {
    for (std::vector<uint8_t>& layer : stageMap.map.layers)
        std::vector<uint8_t>().swap(layer);
    stageMap.map.width = 0;
    stageMap.map.height = 0;
    stageMap.hasLayers = false;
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

bool saveMap() {
    if (!stageMap.hasLayers)
        return false;
    std::string path = savePath(currentStage(), ".pxm", "map");
    if (path.empty())
        return false;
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
    return savePath(n < 0 ? currentStage() : n, ".pxe", "placements");
}
