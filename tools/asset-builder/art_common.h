// Shared pieces of the procedural pictures: the colour scheme, small text
// and framed panels.
#pragma once

#include <string>

#include "art.h"
#include "canvas.h"

// The harbour-dusk scheme used by the interface pictures.
namespace Ink {
constexpr Rgb Outline = hex(0x0d0f1c);
constexpr Rgb Night = hex(0x151a33);
constexpr Rgb Navy = hex(0x1e2747);
constexpr Rgb NavyLight = hex(0x2c3862);
constexpr Rgb Slate = hex(0x3e4b78);
constexpr Rgb Brass = hex(0xc8903c);
constexpr Rgb BrassLight = hex(0xf2c470);
constexpr Rgb BrassDark = hex(0x7a4f22);
constexpr Rgb Cream = hex(0xf6e7c8);
constexpr Rgb Amber = hex(0xf0a040);
constexpr Rgb Ember = hex(0xd0503a);
constexpr Rgb Sea = hex(0x2a6f8f);
constexpr Rgb White = hex(0xffffff);
}  // namespace Ink

// Text in the 3 x 5 pixel font; each pixel a scale x scale block. Returns
// the width drawn. Unknown characters are blank.
int drawTinyText(Canvas& c, const BuildContext& ctx, const std::string& text, int x, int y,
                 Rgb colour, int scale = 1);
int tinyTextWidth(const std::string& text, int scale = 1);

// A framed panel: dark outline, brass rim with a light upper-left edge, and
// fill, with the four corner pixels cut to the mask colour.
void brassPanel(Canvas& c, int x0, int y0, int x1, int y1, Rgb fill);
// A sunken slot: dark with a light lower-right edge.
void sunkenSlot(Canvas& c, int x0, int y0, int x1, int y1, Rgb fill);
