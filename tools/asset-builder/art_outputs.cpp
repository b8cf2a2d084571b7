// The produced files and the helpers shared by the picture builders.
#include <stdexcept>

#include "art.h"
#include "art_tiles.h"

// Builds the complete list of files to produce. Each entry names a path, a format, and one of two
// builders: a picture builder, or a byte builder in the fourth field (only the font uses that).
// The background outputs and stage sheet outputs are appended after the fixed entries. Every sheet
// in lib.sheets that no entry claims is added at the end with both builders null, so it is drawn
// from its text placements alone.
std::vector<ArtOutput> artOutputs(const ArtLibrary& lib) {
    using F = OutputFormat;
    std::vector<ArtOutput> outputs = {
        {"data/Loading.bmp", F::Bmp, buildLoading, nullptr},
        {"data/Title.png", F::Png, buildTitle, nullptr},
        {"data/TextBox.png", F::Png, buildTextBox, nullptr},
        {"data/ArmsImage.png", F::Png, buildArmsImage, nullptr},
        {"data/Bullet.png", F::Png, buildBullet, nullptr},
        {"data/Fade.png", F::Png, buildFade, nullptr},
        {"data/StageImage.png", F::Png, buildStageImage, nullptr},
        {"data/Particle.png", F::Png, buildParticle, nullptr},
        {"data/Face.png", F::Png, buildFace, nullptr},
        {"data/npc/NpcSym.png", F::Png, buildNpcSym, nullptr},
        {"DEBUG/frame.png", F::Png, buildDebugFrame, nullptr},
        {"DEBUG/parts.png", F::Png, buildDebugParts, nullptr},
        {"DEBUG/VL_Tiles32.png", F::Png, buildTileTypes, nullptr},
        {"data/coure.fon", F::Bytes, nullptr, buildFallbackFont},
        {"data/Stage/PrtTown.png", F::Png, [](const BuildContext& c) { return buildTileset(c, townTileset()); }, nullptr},
        {"data/Stage/PrtCave.png", F::Png, [](const BuildContext& c) { return buildTileset(c, caveTileset()); }, nullptr},
        {"data/Stage/PrtFoundry.png", F::Png, [](const BuildContext& c) { return buildTileset(c, foundryTileset()); }, nullptr},
        {"data/Stage/PrtHall.png", F::Png, [](const BuildContext& c) { return buildTileset(c, hallTileset()); }, nullptr},
    };
    for (auto& o : backgroundOutputs())
        outputs.push_back(o);
    for (auto& o : stageSheetOutputs())
        outputs.push_back(o);
    // Sheets made of text placements alone.
    for (const auto& [path, sheet] : lib.sheets) {
        bool coded = false;
        // The scan covers every entry so far, so a path with a coded builder keeps that builder
        // and is never listed twice.
        for (const auto& o : outputs)
            coded = coded || o.path == path;
        if (!coded) {
            // Only a path longer than four characters that ends in exactly ".bmp" (case-sensitive)
            // becomes a BMP. For example, "x.BMP" is written as a PNG.
            bool bmp = path.size() > 4 && path.substr(path.size() - 4) == ".bmp";
            outputs.push_back({path, bmp ? F::Bmp : F::Png, nullptr, nullptr});
        }
    }
    return outputs;
}

// Sizes the canvas from the sheet's own width and height, then draws its placements. A missing
// sheet throws, and so does a draw failure, which passes on drawSheet's message.
Canvas sheetCanvas(const BuildContext& ctx, const std::string& path) {
    auto it = ctx.lib.sheets.find(path);
    if (it == ctx.lib.sheets.end())
        throw std::runtime_error("no sheet " + path + " in the art files");
    Canvas c(it->second.width, it->second.height);
    std::string error;
    if (!drawSheet(c, ctx.lib, it->second, error))
        throw std::runtime_error(error);
    return c;
}

// Wraps the arguments in a Placement for drawSprite. A failure becomes an exception, so an unknown
// sprite stops the build instead of leaving a gap in the picture.
void putSprite(Canvas& c, const BuildContext& ctx, const std::string& name, int x, int y,
               int scale, bool flip, const std::string& palette, bool turn) {
    Placement p;
    p.sprite = name;
    p.x = x;
    p.y = y;
    p.scale = scale;
    p.flip = flip;
    p.turn = turn;
    p.palette = palette;
    std::string error;
    if (!drawSprite(c, ctx.lib, p, error))
        throw std::runtime_error(error);
}
