// quill-map: exports a stage of the table as a Tiled map and imports the map
// back into the stage's files. See "Editing maps in Tiled" in README.md.
#include <allegro.h>
#include <loadpng.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "editor/entity_info.h"
#include "runtime/file_io.h"
#include "tmx_map.h"

namespace fs = std::filesystem;

namespace {

const char* const Usage =
    "usage: quill-map [--game DIR] export STAGE OUT.tmx\n"
    "       quill-map [--game DIR] import IN.tmx STAGE\n";

struct StageFiles {
    std::string gameDir;
    int number = 0;
    StageEntry entry;
    StageFilePaths paths;
    std::string tilesetName;

    std::string path(const std::string& rel) const { return gameDir + "/" + rel; }
};

int refuse(const std::string& message) {
    std::fprintf(stderr, "quill-map: %s\n", message.c_str());
    return 1;
}

// Finds stage `number` in the game's table; false with a message.
bool findStage(const std::string& gameDir, const std::string& number, StageFiles& stage,
               std::string& error) {
    char* end = nullptr;
    long n = std::strtol(number.c_str(), &end, 10);
    std::vector<uint8_t> bytes;
    if (!readWholeFile(gameDir + "/data/dsmap.bin", bytes)) {
        error = gameDir + "/data/dsmap.bin cannot be read";
        return false;
    }
    StageTableImage table = decodeStageTable(bytes.data(), bytes.size());
    if (number.empty() || *end != '\0' || n < 0 || size_t(n) >= table.entries.size()) {
        error = "the stage table has no stage \"" + number + "\" (0-" +
                std::to_string(table.entries.size()) + " exclusive)";
        return false;
    }
    stage.gameDir = gameDir;
    stage.number = int(n);
    stage.entry = table.entries[size_t(n)];
    stage.tilesetName = fieldText(stage.entry.tileset, sizeof stage.entry.tileset);
    for (const std::string& name : {stage.tilesetName,
                                    fieldText(stage.entry.filename, sizeof stage.entry.filename)}) {
        if (!isSafeStageName(name)) {
            error = "stage " + number + " names a file outside its folder: " + name;
            return false;
        }
    }
    stage.paths = stageFilePaths(stage.entry);
    return true;
}

bool readStage(const StageFiles& files, TmxStage& stage, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(files.path(files.paths.attributes), bytes)) {
        error = files.paths.attributes + " cannot be read";
        return false;
    }
    decodeAttributes(bytes.data(), bytes.size(), stage.attributes);
    if (!readWholeFile(files.path(files.paths.map), bytes) ||
        decodeMap(bytes.data(), bytes.size(), stage.attributes, stage.map) == MapTooLarge) {
        error = files.paths.map + " cannot be read as a map";
        return false;
    }
    std::FILE* file = std::fopen(files.path(files.paths.placements).c_str(), "rb");
    if (file == nullptr) {
        error = files.paths.placements + " cannot be read";
        return false;
    }
    PlacementSet set;
    readPlacementsFrom(file, set);
    std::fclose(file);
    stage.placements = set.entries;
    return true;
}

// Each kind's name from the entity info file, where it gives one.
std::vector<std::string> kindNames(const std::string& gameDir) {
    std::vector<uint8_t> bytes;
    std::vector<std::string> names;
    if (!readWholeFile(gameDir + "/" + EntityInfoPath, bytes))
        return names;
    EntityInfoSet set = parseEntityInfo(reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                                        [](int, const std::string&) {});
    for (const EntityInfo& info : set.table)
        names.push_back(info.name);
    return names;
}

bool writeText(const std::string& path, const std::string& text) {
    return writeFileReplacing(path, std::vector<uint8_t>(text.begin(), text.end()));
}

int runExport(const std::string& gameDir, const std::string& number, const std::string& out) {
    StageFiles files;
    TmxStage stage;
    std::string error;
    if (!findStage(gameDir, number, files, error) || !readStage(files, stage, error))
        return refuse(error);
    TsxImage image;
    std::string imagePath = files.path(files.paths.tileset);
    BITMAP* bitmap = load_png(imagePath.c_str(), nullptr);
    if (bitmap == nullptr)
        return refuse(imagePath + " cannot be read as a PNG image");
    image.width = bitmap->w;
    image.height = bitmap->h;
    destroy_bitmap(bitmap);
    fs::path outDir = fs::absolute(out).parent_path();
    image.source = fs::relative(fs::absolute(imagePath), outDir).generic_string();
    std::string tsxName = files.tilesetName + ".tsx";
    if (!writeText((outDir / tsxName).string(), exportTsx(files.tilesetName, image, stage.attributes)) ||
        !writeText(out, exportTmx(stage, tsxName, kindNames(gameDir))))
        return refuse("cannot write " + out);
    std::printf("wrote %s and %s\n", out.c_str(), (outDir / tsxName).string().c_str());
    return 0;
}

int runImport(const std::string& gameDir, const std::string& in, const std::string& number) {
    StageFiles files;
    std::string error;
    if (!findStage(gameDir, number, files, error))
        return refuse(error);
    std::vector<uint8_t> bytes;
    if (!readWholeFile(in, bytes))
        return refuse(in + " cannot be read");
    fs::path inDir = fs::absolute(in).parent_path();
    TsxReader readTsx = [&inDir](const std::string& source, std::string& text) {
        std::vector<uint8_t> tsx;
        if (!readWholeFile((inDir / source).string(), tsx))
            return false;
        text.assign(tsx.begin(), tsx.end());
        return true;
    };
    TmxStage stage;
    std::string text(bytes.begin(), bytes.end());
    if (!importTmx(text, readTsx, "Prt" + files.tilesetName + ".png", stage, error))
        return refuse(in + ": " + error + "; nothing written");
    std::vector<uint8_t> oldAttributes;
    readWholeFile(files.path(files.paths.attributes), oldAttributes);
    std::vector<uint8_t> attributes(stage.attributes, stage.attributes + AttributeCount);
    PlacementSet set;
    set.entries = stage.placements;
    set.count = int16_t(set.entries.size());
    if (!writeFileReplacing(files.path(files.paths.map), encodeMap(stage.map)) ||
        !writePlacements(set, files.path(files.paths.placements)))
        return refuse("cannot write the stage's files");
    std::printf("wrote %s and %s\n", files.paths.map.c_str(), files.paths.placements.c_str());
    if (oldAttributes != attributes) {
        if (!writeFileReplacing(files.path(files.paths.attributes), attributes))
            return refuse("cannot write " + files.paths.attributes);
        std::printf("wrote %s\n", files.paths.attributes.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string gameDir = "game";
    if (args.size() >= 2 && args[0] == "--game") {
        gameDir = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 3 || (args[0] != "export" && args[0] != "import")) {
        std::fputs(Usage, stderr);
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 2;
    set_color_depth(24);
    register_png_file_type();
    if (args[0] == "export")
        return runExport(gameDir, args[1], args[2]);
    return runImport(gameDir, args[1], args[2]);
}
