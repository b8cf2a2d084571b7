// Text for the pictures, rendered at build time with FreeType from the
// system's DejaVu fonts, as coverage masks stamped onto a canvas.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

extern const char* const SansFont;
extern const char* const SansBoldFont;
extern const char* const SerifBoldFont;
extern const char* const CondensedBoldFont;

struct TextMask {
    int w = 0;
    int h = 0;
    int baseline = 0;     // rows from the top to the baseline
    std::vector<float> a;  // coverage 0..1, row-major
    float at(int x, int y) const {
        return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : a[size_t(y) * w + x];
    }
};

// Renders one line of ASCII text; mono gives hard one-bit pixels. Throws
// std::runtime_error when the font cannot be opened.
TextMask renderText(const char* fontFile, int pixelSize, const std::string& text, bool mono);

// The text in colour with its mask's top-left at (x, y), each mask pixel a
// scale x scale block.
void stampText(Canvas& c, const TextMask& m, int x, int y, Rgb colour, int scale = 1);
// A ring of the given radius (in mask pixels) around the text.
void stampOutline(Canvas& c, const TextMask& m, int x, int y, Rgb colour, int scale = 1,
                  int radius = 1);
// Text with a one-pixel dark outline and an offset shadow: the title style.
void stampOutlinedText(Canvas& c, const TextMask& m, int x, int y, Rgb colour, Rgb outline,
                       int scale = 1);
