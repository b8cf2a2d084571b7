// Shared pieces of the procedural pictures.
#include "art_common.h"

#include <map>

namespace {

// Maps a character to the sprite key of its tiny-font glyph: the five punctuation marks go by
// name, letters are folded to upper case, and anything else is used as is, so 'q' and 'Q' both
// look up "tiny.Q".
std::string tinyName(char ch) {
    static const std::map<char, std::string> names = {
        {'/', "slash"}, {'-', "dash"}, {'.', "dot"}, {':', "colon"}, {'+', "plus"}};
    auto it = names.find(ch);
    if (it != names.end())
        return "tiny." + it->second;
    if (ch >= 'a' && ch <= 'z')
        ch = char(ch - 'a' + 'A');
    return std::string("tiny.") + ch;
}

}  // namespace

// Each character takes 4 columns per scale unit, 3 for the glyph and 1 for the gap, less the final
// gap. For example, "12" at scale 2 gives (2 * 4 - 1) * 2 = 14 pixels, the same as drawTinyText
// returns for that text.
int tinyTextWidth(const std::string& text, int scale) {
    return text.empty() ? 0 : int(text.size() * 4 - 1) * scale;
}

int drawTinyText(Canvas& c, const BuildContext& ctx, const std::string& text, int x, int y,
                 Rgb colour, int scale) {
    int pen = x;
    for (char ch : text) {
        auto it = ctx.lib.sprites.find(tinyName(ch));
        // Spaces and characters with no sprite draw nothing, but the pen still moves past them.
        if (ch != ' ' && it != ctx.lib.sprites.end()) {
            const Sprite& s = it->second;
            for (int gy = 0; gy < s.height(); ++gy)
                for (int gx = 0; gx < s.width(); ++gx)
                    if (s.rows[gy][gx] != '.')
                        fillRect(c, pen + gx * scale, y + gy * scale, pen + (gx + 1) * scale,
                                 y + (gy + 1) * scale, colour);
        }
        pen += 4 * scale;
    }
    return pen - x - scale;
}

void brassPanel(Canvas& c, int x0, int y0, int x1, int y1, Rgb fill) {
    // Layers are painted from the outside in, each fill covering the one before. The highlight
    // takes the top row and left column, and the shadow the bottom and right, starting one pixel
    // in so that the highlight keeps the top-left corner.
    fillRect(c, x0, y0, x1, y1, Ink::Outline);
    fillRect(c, x0 + 1, y0 + 1, x1 - 1, y1 - 1, Ink::Brass);
    fillRect(c, x0 + 1, y0 + 1, x1 - 1, y0 + 2, Ink::BrassLight);
    fillRect(c, x0 + 1, y0 + 1, x0 + 2, y1 - 1, Ink::BrassLight);
    fillRect(c, x0 + 2, y1 - 2, x1 - 1, y1 - 1, Ink::BrassDark);
    fillRect(c, x1 - 2, y0 + 2, x1 - 1, y1 - 1, Ink::BrassDark);
    fillRect(c, x0 + 3, y0 + 3, x1 - 3, y1 - 3, Ink::Outline);
    fillRect(c, x0 + 4, y0 + 4, x1 - 4, y1 - 4, fill);
    for (int dx : {x0, x1 - 1})
        for (int dy : {y0, y1 - 1})
            c.set(dx, dy, MaskRgb);
}

void sunkenSlot(Canvas& c, int x0, int y0, int x1, int y1, Rgb fill) {
    fillRect(c, x0, y0, x1, y1, Ink::Outline);
    // The lighter shade runs to the far right and bottom edges and then the fill covers all of it
    // but its last column and row. The result is a 1-pixel light edge at the lower right, with the
    // outline left showing only on the top and left.
    fillRect(c, x0 + 1, y0 + 1, x1, y1, shade(fill, 1.35f));
    fillRect(c, x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill);
}
