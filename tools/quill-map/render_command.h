// quill-map's render command: one stage to a PNG file, or every stage of the
// table to a folder with an index page.
#pragma once

#include <string>
#include <vector>

#include "stage_render.h"

extern const char* const RenderUsage;

// What the command line asks for.
struct RenderRequest {
    bool all = false;
    std::string stage;  // the stage number as given
    std::string out;    // the PNG file, or the folder with --all
    RenderOptions options;
};

// Reads the words after "render"; false with a message on bad usage.
bool parseRenderArgs(const std::vector<std::string>& args, RenderRequest& request,
                     std::string& error);

// Carries out the request on the game folder; the exit code (0, or 1 with a
// message on stderr and nothing written).
int runRender(const std::string& gameDir, const RenderRequest& request);
