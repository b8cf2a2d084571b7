// quill-map: exports a stage of the table as a Tiled map and imports the map
// back into the stage's files; renders stages to pictures. See "Editing maps
// in Tiled" and "Pictures of the stages" in README.md.
#include <allegro.h>
#include <loadpng.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "editor/entity_info.h"
#include "render_command.h"
#include "runtime/file_io.h"
#include "tmx_map.h"

namespace fs = std::filesystem;

namespace {

const char* const Usage =
    "usage: quill-map [--game DIR] export STAGE OUT.tmx\n"
    "       quill-map [--game DIR] import IN.tmx STAGE\n";

// Prints the message and gives exit code 1, used for failures after the arguments were accepted.
int refuse(const std::string& message) {
    std::fprintf(stderr, "quill-map: %s\n", message.c_str());
    return 1;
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

// The stage is read with its placements. The tileset PNG is loaded only for its width and height.
// The .tsx file is named after the tileset and written into the output's folder. Its image source
// is made relative to that folder, so the pair can be moved together.
int runExport(const std::string& gameDir, const std::string& number, const std::string& out) {
    StageFiles files;
    TmxStage stage;
    std::string error;
    if (!findStage(gameDir, number, files, error) || !readStageData(files, true, stage, error))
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

// The .tsx source named in the map is read relative to the input file's folder. If importTmx
// fails, no file is written. The map and placements are always rewritten. The attribute file is
// rewritten only when its bytes differ from the imported table, which includes when the old file
// cannot be read.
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
    // The count is stored as a 16-bit value alongside the entries written.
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

// Prints the message when there is one, then both usage texts, and exits with 2.
int usageError(const std::string& message) {
    if (!message.empty())
        std::fprintf(stderr, "quill-map: %s\n", message.c_str());
    std::fputs(Usage, stderr);
    std::fputs(RenderUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string gameDir = "game";
    // --game is recognised only as the first two arguments.
    if (args.size() >= 2 && args[0] == "--game") {
        gameDir = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    RenderRequest render;
    std::string error;
    bool rendering = !args.empty() && args[0] == "render";
    // Render arguments are parsed before Allegro starts, so bad usage exits without starting it.
    if (rendering && !parseRenderArgs(std::vector<std::string>(args.begin() + 1, args.end()),
                                      render, error))
        return usageError(error);
    if (!rendering && (args.size() != 3 || (args[0] != "export" && args[0] != "import")))
        return usageError("");
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 2;
    // The colour depth and PNG loader are set up before any load_png call in export, import or
    // render.
    set_color_depth(24);
    register_png_file_type();
    if (rendering)
        return runRender(gameDir, render);
    if (args[0] == "export")
        return runExport(gameDir, args[1], args[2]);
    return runImport(gameDir, args[1], args[2]);
}
