// The render command: reads its options, renders the stages and writes their
// pictures (and the index page) only once everything has been drawn, each
// file through a temporary file.
#include "render_command.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "runtime/file_io.h"
#include "script/tsc.h"
#include "stage/stage_map.h"
#include "world_index.h"

namespace fs = std::filesystem;

// Two forms share one set of options: a single stage to a PNG file, or every stage of the table to
// a folder.
const char* const RenderUsage =
    "       quill-map [--game DIR] render STAGE OUT.png [OPTIONS]\n"
    "       quill-map [--game DIR] render --all OUT_DIR [OPTIONS]\n"
    "  OPTIONS: --scale 0.25|0.5|1|2  --layers 0123  --entities  --grid  --attributes\n";

namespace {

// Prints the message after the program's name on stderr and returns the exit code 1, so callers
// can end with `return refuse(...)`.
int refuse(const std::string& message) {
    std::fprintf(stderr, "quill-map: %s\n", message.c_str());
    return 1;
}

// The map editor's zoom steps as scales: 0.25, 0.5, 1 and 2.
bool parseScale(const std::string& text, int& zoom) {
    char* end = nullptr;
    double scale = std::strtod(text.c_str(), &end);
    // Rejects text with anything after the number, such as "1x". The empty check is needed because
    // strtod reads "" as 0 with end already at the terminator.
    if (text.empty() || *end != '\0')
        return false;
    for (int z : RenderZooms) {
        // The comparison is exact because each allowed scale times 32 is a whole number; "0.5"
        // gives 16 and matches. "0.3" gives 9.6 and matches no step, so zoom is left unchanged.
        if (scale * RenderFullZoom == double(z)) {
            zoom = z;
            return true;
        }
    }
    return false;
}

bool parseLayers(const std::string& text, bool layers[MapLayerCount]) {
    if (text.empty())
        return false;
    // Clearing every layer first means "--layers 2" draws only layer 2; without the option all
    // layers keep their default of drawn.
    for (int k = 0; k < MapLayerCount; ++k)
        layers[k] = false;
    for (char c : text) {
        // Any character that is not a layer digit rejects the whole value, and parsing then stops.
        // A repeated digit such as "22" just sets the same flag again.
        if (c < '0' || c >= '0' + MapLayerCount)
            return false;
        layers[c - '0'] = true;
    }
    return true;
}

// Reads the option at args[i] (and its value), moving i past it.
bool parseOption(const std::vector<std::string>& args, size_t& i, RenderRequest& request,
                 std::string& error) {
    const std::string& name = args[i];
    if (name == "--entities" || name == "--grid" || name == "--attributes" || name == "--all") {
        // These four take no value. Because --all is handled here, it may stand anywhere among the
        // words.
        bool& flag = name == "--entities" ? request.options.entities
                     : name == "--grid"   ? request.options.grid
                     : name == "--all"    ? request.all
                                          : request.options.attributes;
        flag = true;
        return true;
    }
    if (name != "--scale" && name != "--layers") {
        error = "unknown option \"" + name + "\"";
        return false;
    }
    // Moving i onto the value makes the caller's loop continue after it; an option given last has
    // no value and fails.
    if (++i >= args.size()) {
        error = name + " needs a value";
        return false;
    }
    const std::string& value = args[i];
    if (name == "--scale" && !parseScale(value, request.options.zoom)) {
        error = "--scale takes 0.25, 0.5, 1 or 2, not \"" + value + "\"";
        return false;
    }
    if (name == "--layers" && !parseLayers(value, request.options.layers)) {
        error = "--layers takes the layers to draw as digits 0-3 (such as 0123 or 2), not \"" +
                value + "\"";
        return false;
    }
    return true;
}

// The stage's doors, from its script and placements.
bool readDoors(const StageFiles& files, std::vector<StageDoor>& doors, std::string& error) {
    std::vector<Placement> placements;
    std::vector<uint8_t> script;
    // The placements are read before the script, and either failure stops with its message.
    if (!readStagePlacements(files, placements, error))
        return false;
    if (!readWholeFile(files.path(files.paths.script), script)) {
        error = files.paths.script + " cannot be read";
        return false;
    }
    // The script is unscrambled in place, so findDoors scans the unscrambled bytes.
    unscrambleScript(script.data(), script.size());
    doors = findDoors(script.data(), script.size(), placements);
    return true;
}

// For example, number 12 and file name "Cave" give "stage 12 (Cave)".
std::string stageLabel(const StageFiles& files) {
    return "stage " + std::to_string(files.number) + " (" + files.fileName + ")";
}

// Draws the stage and encodes its picture; false with a message.
bool renderToPng(const StageFiles& files, const RenderOptions& options, std::vector<uint8_t>& png,
                 std::string& error) {
    if (!loadStageForRender(files, options, error)) {
        error = stageLabel(files) + ": " + error;
        return false;
    }
    // A null bitmap leaves png empty, so a failed allocation and a failed encoding both reach the
    // same message below; this relies on png being empty on entry.
    BITMAP* picture = renderStage(options);
    if (picture != nullptr) {
        png = encodePng(picture);
        destroy_bitmap(picture);
    }
    if (png.empty()) {
        error = stageLabel(files) + ": there is no memory for its picture";
        return false;
    }
    return true;
}

int renderOne(const std::string& gameDir, const RenderRequest& request) {
    StageFiles files;
    std::vector<uint8_t> png;
    std::string error;
    // Short-circuit: the stage is rendered only if findStage found it, and error holds whichever
    // step failed.
    if (!findStage(gameDir, request.stage, files, error) ||
        !renderToPng(files, request.options, png, error))
        return refuse(error + "; nothing written");
    // The file is written only after rendering succeeded, so any failure leaves the existing file
    // as it was.
    if (!writeFileReplacing(request.out, png))
        return refuse("cannot write " + request.out + "; nothing written");
    // The size comes from the map that renderToPng just loaded.
    std::printf("wrote %s (%d x %d pixels)\n", request.out.c_str(), renderWidth(request.options),
                renderHeight(request.options));
    return 0;
}

// One stage of the table for --all: its picture as a file to write and its
// entry of the index.
bool renderForIndex(const StageFiles& files, const RenderOptions& options, const fs::path& outDir,
                    std::vector<FileContents>& outputs, IndexedStage& indexed, std::string& error) {
    FileContents picture;
    if (!renderToPng(files, options, picture.bytes, error))
        return false;
    // Doors are read only after a successful render, so a stage that cannot be drawn is never
    // scanned.
    if (!readDoors(files, indexed.doors, error)) {
        error = stageLabel(files) + ": " + error;
        return false;
    }
    indexed.number = files.number;
    indexed.name = fieldText(files.entry.mapName, sizeof files.entry.mapName);
    indexed.fileName = files.fileName;
    // mapWidth and mapHeight read the map loaded by renderToPng, so they must be read here, before
    // the next stage replaces it.
    indexed.widthTiles = mapWidth();
    indexed.heightTiles = mapHeight();
    indexed.pictureWidth = renderWidth(options);
    indexed.pictureHeight = renderHeight(options);
    // For example, stage 12 with file "Cave" gives "12-Cave.png"; the number keeps names apart
    // when two entries share a file name.
    indexed.picture = std::to_string(files.number) + "-" + files.fileName + ".png";
    picture.path = (outDir / indexed.picture).string();
    outputs.push_back(std::move(picture));
    return true;
}

// Writes every file together; a folder made for them goes again when they
// cannot be written.
bool writeAll(const fs::path& outDir, const std::vector<FileContents>& outputs) {
    std::error_code ec;
    // create_directories reports true only when it made the folder, so made limits the cleanup
    // below to a folder this call created.
    bool made = fs::create_directories(outDir, ec);
    // This also fails when the path exists but is not a folder.
    if (ec || !fs::is_directory(outDir, ec))
        return false;
    if (writeFilesReplacing(outputs))
        return true;
    if (made)
        fs::remove(outDir, ec);
    return false;
}

int renderAll(const std::string& gameDir, const RenderRequest& request) {
    std::vector<StageEntry> entries;
    std::string error;
    if (!readGameStageTable(gameDir, entries, error))
        return refuse(error + "; nothing written");
    fs::path outDir(request.out);
    std::vector<FileContents> outputs;
    // The entries are sized up front so that stage n fills indexed[n] and the index keeps the
    // table's order.
    std::vector<IndexedStage> indexed(entries.size());
    for (size_t n = 0; n < entries.size(); ++n) {
        StageFiles files;
        // The first stage that fails ends the run. Every picture is held in memory until then, so
        // nothing has been written yet.
        if (!stageOfTable(gameDir, entries, int(n), files, error) ||
            !renderForIndex(files, request.options, outDir, outputs, indexed[n], error))
            return refuse(error + "; nothing written");
    }
    // The index is built only after every stage has filled its entry.
    std::string page = indexPage(indexed);
    outputs.push_back(FileContents{(outDir / "index.html").string(),
                                   std::vector<uint8_t>(page.begin(), page.end())});
    if (!writeAll(outDir, outputs))
        return refuse("cannot write into " + request.out + "; nothing written");
    std::printf("wrote %zu stage pictures and %s\n", entries.size(),
                (outDir / "index.html").string().c_str());
    return 0;
}

}  // namespace

bool parseRenderArgs(const std::vector<std::string>& args, RenderRequest& request,
                     std::string& error) {
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        // Only words beginning with "--" are options, so "-1" counts as positional. Options and
        // positionals may be mixed in any order.
        if (args[i].rfind("--", 0) != 0)
            positional.push_back(args[i]);
        else if (!parseOption(args, i, request, error))
            return false;
    }
    // With --all exactly one positional (the folder) is allowed; otherwise exactly two. For
    // example, "12 out.png --scale 0.5" gives stage "12", out "out.png" and zoom 16.
    if (request.all && positional.size() == 1) {
        request.out = positional[0];
        return true;
    }
    if (!request.all && positional.size() == 2) {
        request.stage = positional[0];
        request.out = positional[1];
        return true;
    }
    error = request.all ? "render --all takes one folder"
                        : "render takes a stage number and a PNG file";
    return false;
}

int runRender(const std::string& gameDir, const RenderRequest& request) {
    // Each branch returns its own exit code.
    return request.all ? renderAll(gameDir, request) : renderOne(gameDir, request);
}
