// The list of files the asset builder makes, and the builders of each.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "text_art.h"

struct BuildContext {
    const ArtLibrary& lib;
    std::string assetsDir;  // the assets/ folder
};

enum class OutputFormat { Png, Bmp, Bytes };

struct ArtOutput {
    std::string path;  // relative to the game folder
    OutputFormat format;
    // Pictures: the procedural base (the sheet's text placements, if any,
    // are drawn over it). Null for sheets made of placements alone.
    std::function<Canvas(const BuildContext&)> image;
    // Other files: their bytes.
    std::function<std::vector<uint8_t>(const BuildContext&)> bytes;
};

// Every produced file, in build order.
std::vector<ArtOutput> artOutputs(const ArtLibrary& lib);
// The stage backgrounds (art_backgrounds.cpp).
std::vector<ArtOutput> backgroundOutputs();
// The stage entity sheets (art_stage_sheets.cpp).
std::vector<ArtOutput> stageSheetOutputs();

// Picture builders, one per file (art_*.cpp).
Canvas buildTitle(const BuildContext& ctx);
Canvas buildTextBox(const BuildContext& ctx);
Canvas buildDebugFrame(const BuildContext& ctx);
Canvas buildDebugParts(const BuildContext& ctx);
Canvas buildTileTypes(const BuildContext& ctx);
Canvas buildLoading(const BuildContext& ctx);
Canvas buildFade(const BuildContext& ctx);
Canvas buildStageImage(const BuildContext& ctx);
Canvas buildArmsImage(const BuildContext& ctx);
Canvas buildBullet(const BuildContext& ctx);
Canvas buildParticle(const BuildContext& ctx);
Canvas buildFace(const BuildContext& ctx);
Canvas buildNpcSym(const BuildContext& ctx);
std::vector<uint8_t> buildFallbackFont(const BuildContext& ctx);

// A sheet of the library's text placements drawn on a blank canvas; throws
// when the sheet is missing or a placement is wrong.
Canvas sheetCanvas(const BuildContext& ctx, const std::string& path);
// Draws the named sprite at (x, y), scale 2 unless given; flipped left to
// right, then turned a quarter clockwise, when asked.
void putSprite(Canvas& c, const BuildContext& ctx, const std::string& name, int x, int y,
               int scale = 2, bool flip = false, const std::string& palette = "",
               bool turn = false);
