// DEBUG/frame.png, the 1280 x 800 debug panel around the game view, and
// DEBUG/parts.png, the editors' widget pieces.
//
// The panel's labels end just left of where the overlay prints each value
// with the 8 x 8 built-in font. When an editor opens, the panel slides right
// by 766 pixels: its left 514 columns below the game view then sit behind
// the editor's widgets, so they stay plain.
#include <cmath>

#include "art_common.h"
#include "text_render.h"

namespace {

namespace Panel {
constexpr Rgb Back = hex(0x1b2030);
constexpr Rgb Card = hex(0x232a3d);
constexpr Rgb CardEdge = hex(0x10141e);
constexpr Rgb CardLight = hex(0x323c56);
constexpr Rgb Label = hex(0xa9b4cc);
constexpr Rgb Header = hex(0xe0a050);
constexpr Rgb Well = hex(0x141a28);
constexpr Rgb WellLight = hex(0x3a4560);
}  // namespace Panel

// A label whose text ends 6 pixels left of x, on the 8-pixel line at y.
void label(Canvas& c, const std::string& text, int x, int y) {
    TextMask m = renderText(SansFont, 11, text, false);
    // The rightmost column with any pixel above 0.2 coverage becomes the ink edge, so a faint
    // antialiasing fringe does not count; a label with no such pixel keeps 0.
    int ink = 0;
    for (int mx = 0; mx < m.w; ++mx)
        for (int my = 0; my < m.h; ++my)
            if (m.at(mx, my) > 0.2f)
                ink = mx;
    // Shifting left by ink + 1 puts the last inked column at x - 7 and leaves the 6 blank columns
    // before x. For x = 712 and ink = 40, the mask starts at 665 and its ink ends at 705. The
    // mask's baseline lands on y + 8, at the foot of the 8-pixel line.
    stampText(c, m, x - 6 - ink - 1, y + 8 - m.baseline, Panel::Label);
}

// The recessed well a value is printed into.
void valueWell(Canvas& c, int x, int y, int right) {
    // The well wraps the 8 x 8 value line at (x, y) with a 2-pixel margin inside a 1-pixel dark
    // border. Right is exclusive, so fields that share a right edge line up.
    fillRect(c, x - 3, y - 3, right, y + 11, Panel::CardEdge);
    fillRect(c, x - 2, y - 2, right - 1, y + 10, Panel::Well);
    // The light bottom row and right column drawn over the border make the well look sunk, the
    // opposite of the card's light top line.
    fillRect(c, x - 2, y + 10, right, y + 11, Panel::WellLight);
    fillRect(c, right - 1, y - 2, right, y + 11, Panel::WellLight);
}

void card(Canvas& c, int x0, int y0, int x1, int y1, const std::string& title) {
    fillRect(c, x0, y0, x1, y1, Panel::CardEdge);
    fillRect(c, x0 + 1, y0 + 1, x1 - 1, y1 - 1, Panel::Card);
    fillRect(c, x0 + 1, y0 + 1, x1 - 1, y0 + 2, Panel::CardLight);
    // An untitled card ends here, with no header text and no rule; the nameplate uses this for its
    // slim strip.
    if (title.empty())
        return;
    TextMask m = renderText(SansBoldFont, 11, title, false);
    stampText(c, m, x0 + 10, y0 + 5, Panel::Header);
    // The rule sits 20 rows below the top, under the header stamped at y0 + 5, and keeps the
    // title's 10-pixel indent on both sides.
    fillRect(c, x0 + 10, y0 + 20, x1 - 10, y0 + 21, Panel::CardLight);
}

// One value slot: its caption, the point where the value is printed, and the exclusive right edge
// of the well.
struct Field {
    const char* text;
    int x, y, right;
};

void drawSystemAndPlayer(Canvas& c) {
    card(c, 648, 8, 894, 216, "System");
    card(c, 902, 8, 1272, 216, "Player");
    card(c, 648, 220, 1272, 332, "Messages");
    // Each x is where a value begins, so its label ends 6 pixels before it. The Tile X and Tile Y
    // wells stop at 1064 to leave room for the X speed and Y speed labels, which end at 1125, left
    // of their values at 1132. Rows step 30 pixels from 44, and Messages starts at 250.
    const Field fields[] = {
        {"Ticks / s", 712, 44, 886},   {"Entities", 770, 74, 886},
        {"Particles", 778, 104, 886},  {"Scroll mode", 746, 134, 886},
        {"Event", 762, 164, 886},      {"Game mode", 762, 194, 886},
        {"Allegro", 784, 250, 1264},   {"Music", 778, 280, 1264},
        {"Log", 760, 310, 1264},       {"Tile X", 974, 44, 1064},
        {"Tile Y", 974, 74, 1064},     {"Hit flags", 992, 104, 1264},
        {"Condition", 984, 134, 1264}, {"Equipment", 984, 164, 1264},
        {"X speed", 1132, 44, 1264},   {"Y speed", 1132, 74, 1264}};
    for (const auto& f : fields) {
        // The label ends at x - 7 and the well begins at x - 3, so the two never overlap.
        valueWell(c, f.x, f.y, f.right);
        label(c, f.text, f.x, f.y);
    }
}

// A key cap with its letter, then what the key does.
void keyHint(Canvas& c, int x, int y, const std::string& key, const std::string& text) {
    TextMask k = renderText(SansBoldFont, 11, key, false);
    // A cap is at least 18 pixels wide, or else the key's text width plus 8, so single letters
    // share one size while "Ctrl Z" grows to fit.
    int w = std::max(18, k.w + 8);
    fillRect(c, x, y, x + w, y + 18, Panel::CardEdge);
    // The face stops at y + 16, leaving two dark rows below and one above, with a lighter first
    // row, so the cap looks raised.
    fillRect(c, x + 1, y + 1, x + w - 1, y + 16, hex(0x4a5676));
    fillRect(c, x + 1, y + 1, x + w - 1, y + 2, hex(0x6a789a));
    // The key text is centred and nudged 1 pixel right; the description starts 8 pixels after the
    // cap.
    stampText(c, k, x + (w - k.w) / 2 + 1, y + 2, Ink::Cream);
    TextMask m = renderText(SansFont, 11, text, false);
    stampText(c, m, x + w + 8, y + 3, Panel::Label);
}

void drawKeys(Canvas& c) {
    // Hints run in four columns at 660, 820, 980 and 1130, with rows 24 pixels apart from 378,
    // below the header rule at 360.
    card(c, 648, 340, 1272, 472, "Keys");
    keyHint(c, 660, 378, "U", "debug menu");
    keyHint(c, 660, 402, "I", "map editor");
    keyHint(c, 660, 426, "O", "entity editor");
    keyHint(c, 820, 378, "-", "previous world");
    keyHint(c, 820, 402, "=", "next world");
    keyHint(c, 820, 426, "Esc", "leave the game");
    keyHint(c, 980, 378, "Z", "jump, confirm");
    keyHint(c, 980, 402, "X", "back");
    keyHint(c, 980, 426, "Down", "inspect");
    keyHint(c, 1130, 378, "Ctrl Z", "undo");
    keyHint(c, 1130, 402, "Ctrl Y", "redo");
}

// The band below the game view belongs to the debug menu (U), whose
// fields, buttons and labels stand anywhere from y 510 down: it stays
// plain so that the menu reads cleanly, and the nameplate runs as a slim
// strip along its top, above the menu's first row.
void drawNameplate(Canvas& c, const BuildContext& ctx) {
    // The strip runs from 485 to 507, just under the view's bevel (which ends at 483) and above
    // the menu's first row at 510. The untitled card gives only a frame and a top light line.
    const int top = 485, bottom = 507;
    card(c, 648, top, 1272, bottom, "");
    putSprite(c, ctx, "icon.lantern", 658, top + 3);
    TextMask name = renderText(SerifBoldFont, 15, "Quillhaven", false);
    // Both texts share the baseline at 501. Each mask is raised by its own baseline, so the serif
    // name and the smaller sans line sit on the same line.
    const int baseline = top + 16;
    // The dark copy is stamped first, 1 pixel right of and below the name, so the name covers it
    // and it shows as a shadow.
    stampOutline(c, name, 684, baseline - name.baseline + 1, Panel::CardEdge, 1, 1);
    stampText(c, name, 683, baseline - name.baseline, hex(0x6a789a));
    TextMask sub = renderText(SansFont, 11, "Rust and Reverie  -  development build", false);
    // The subtitle starts 14 pixels past the name's mask width.
    stampText(c, sub, 683 + name.w + 14, baseline - sub.baseline, hex(0x56617e));
    // The tray behind the six world-slot icons.
    fillRect(c, 1250, 648, 1274, 796, Panel::CardEdge);
    // The inner fill leaves a 1-pixel dark edge around the 24-pixel-wide tray, which runs from y
    // 648 to 796.
    fillRect(c, 1251, 649, 1273, 795, hex(0x161b29));
}

}  // namespace

Canvas buildDebugFrame(const BuildContext& ctx) {
    // The canvas starts as the panel background, and everything else is painted over it.
    Canvas c(1280, 800, Panel::Back);
    // The 640 x 480 game view is set to the mask colour, so none of the frame's colours fall
    // inside it.
    fillRect(c, 0, 0, 640, 480, MaskRgb);
    // A bevel around the game view.
    fillRect(c, 640, 0, 642, 482, Panel::CardEdge);
    // Two dark columns and rows around the view, then one light column and row just outside them
    // at 642 and 482, form the bevel. The panel cards start at x 648.
    fillRect(c, 0, 480, 642, 482, Panel::CardEdge);
    fillRect(c, 642, 0, 643, 483, Panel::CardLight);
    fillRect(c, 0, 482, 643, 483, Panel::CardLight);
    drawSystemAndPlayer(c);
    drawKeys(c);
    drawNameplate(c, ctx);
    return c;
}

namespace {

namespace Gui {
// Colours of the editor pieces: Fg for rims, thumbs and digits, Mg for buttons, Bg for wells and
// tracks, Light for arrows and highlights, and Dark for outlines.
constexpr Rgb Fg = hex(0x9fa7c6);
constexpr Rgb Mg = hex(0x475489);
constexpr Rgb Bg = hex(0x192142);
constexpr Rgb Light = hex(0xd6dbec);
constexpr Rgb Dark = hex(0x0e1328);
}  // namespace Gui

void numericField(Canvas& c) {
    // A 113 x 20 field at the sheet's top left. The shaded top row and left column inside the pale
    // face make it read as sunk.
    fillRect(c, 0, 0, 113, 20, Gui::Dark);
    fillRect(c, 1, 1, 112, 19, Gui::Fg);
    fillRect(c, 2, 2, 111, 18, hex(0xe4e8f4));
    fillRect(c, 2, 2, 111, 3, hex(0xb4bbd4));
    fillRect(c, 2, 2, 3, 18, hex(0xb4bbd4));
}

void checkBoxes(Canvas& c) {
    for (int sel = 0; sel < 2; ++sel) {
        // The unchecked box (sel 0) sits at x 128 and the checked one at 144. Each box leaves a
        // 1-pixel gap on every side of its 16 x 16 piece.
        int x = 128 + 16 * sel;
        fillRect(c, x + 1, 1, x + 15, 15, Gui::Dark);
        fillRect(c, x + 2, 2, x + 14, 14, Gui::Fg);
        fillRect(c, x + 3, 3, x + 13, 13, Gui::Bg);
        if (sel) {
            // The tick steps down one pixel per column from (4, 8) to (6, 10) and then climbs to
            // (11, 5). Each point is a 2-pixel bright stroke with a darker pixel under it, all
            // inside the face at 3..12.
            const int mark[][2] = {{4, 8}, {5, 9}, {6, 10}, {7, 9}, {8, 8}, {9, 7}, {10, 6}, {11, 5}};
            for (auto [mx, my] : mark) {
                fillRect(c, x + mx, my, x + mx + 1, my + 2, Ink::BrassLight);
                c.set(x + mx, my + 2, Ink::Brass);
            }
        }
        // Radio buttons on the row below.
        fillCircle(c, x + 8, 24, 6.6f, Gui::Dark);
        fillCircle(c, x + 8, 24, 5.6f, Gui::Fg);
        fillCircle(c, x + 8, 24, 4.4f, Gui::Bg);
        if (sel) {
            fillCircle(c, x + 8, 24, 2.6f, Ink::BrassLight);
            c.set(x + 7, 23, hex(0xfff4dc));
        }
    }
}

// A small filled triangle in a 16 x 16 piece; dir 0 left, 1 right, 2 up,
// 3 down.
void arrow(Canvas& c, int x, int y, int dir) {
    // Row i is 2i + 1 pixels wide and lies at 5 + i along the axis for left and up, or at 10 - i
    // for right and down, so the one-pixel tip faces the arrow's direction. A left arrow, for
    // example, has its tip at column 5 and its 7-pixel base at column 8, centred on row 8.
    for (int i = 0; i < 4; ++i)
        for (int j = -i; j <= i; ++j) {
            int along = dir == 0 || dir == 2 ? 5 + i : 10 - i;
            if (dir < 2)
                c.set(x + along, y + 8 + j, Gui::Light);
            else
                c.set(x + 8 + j, y + along, Gui::Light);
        }
}

void scrollPieces(Canvas& c) {
    // Eight 16 x 16 pieces in the row at y 20: k 0-3 make the horizontal bar and k 4-7 the
    // vertical one.
    for (int k = 0; k < 8; ++k) {
        int x = 16 * k, y = 20;
        bool vertical = k >= 4;
        int role = k % 4;  // 0 first arrow, 1 track, 2 second arrow, 3 thumb
        if (role == 1) {
            // A track is a well with dark lines on the two sides the thumb runs between, and a
            // darker 2-pixel groove down its middle.
            fillRect(c, x, y, x + 16, y + 16, Gui::Bg);
            if (vertical) {
                fillRect(c, x, y, x + 1, y + 16, Gui::Dark);
                fillRect(c, x + 15, y, x + 16, y + 16, Gui::Dark);
                fillRect(c, x + 7, y, x + 9, y + 16, hex(0x222c52));
            } else {
                fillRect(c, x, y, x + 16, y + 1, Gui::Dark);
                fillRect(c, x, y + 15, x + 16, y + 16, Gui::Dark);
                fillRect(c, x, y + 7, x + 16, y + 9, hex(0x222c52));
            }
            continue;
        }
        fillRect(c, x, y, x + 16, y + 16, Gui::Dark);
        // Arrow buttons and thumbs share a dark border and a lit top row and left column; the
        // thumb uses the paler Fg face and Light edge.
        fillRect(c, x + 1, y + 1, x + 15, y + 15, role == 3 ? Gui::Fg : Gui::Mg);
        fillRect(c, x + 1, y + 1, x + 15, y + 2, role == 3 ? Gui::Light : hex(0x6a78b0));
        fillRect(c, x + 1, y + 1, x + 2, y + 15, role == 3 ? Gui::Light : hex(0x6a78b0));
        if (role == 3) {
            // Grip lines at 5, 7 and 9 run across the thumb, at right angles to the bar.
            for (int g = 5; g <= 10; g += 2) {
                if (vertical)
                    fillRect(c, x + 4, y + g, x + 12, y + g + 1, Gui::Mg);
                else
                    fillRect(c, x + g, y + 4, x + g + 1, y + 12, Gui::Mg);
            }
            continue;
        }
        // Role 0 points left or up and role 2 points right or down. So k = 6, the vertical bar's
        // second arrow, gets dir 3.
        int dir = vertical ? (role == 0 ? 2 : 3) : (role == 0 ? 0 : 1);
        arrow(c, x, y, dir);
    }
}

void worldSlots(Canvas& c, const BuildContext& ctx) {
    for (int sel = 0; sel < 2; ++sel)
        for (int s = 0; s < 6; ++s) {
            // The six unselected slots fill x 0-95 and the selected ones start at 96, all on the
            // row at y 36. At scale 2 the 3 x 5 digit grows to 6 x 10 and is drawn from (x + 5, y
            // + 3), which leaves 5 columns on each side and 3 rows above and below.
            int x = 96 * sel + 16 * s, y = 36;
            fillRect(c, x, y, x + 16, y + 16, Gui::Dark);
            // Selected slots get a brass face with a light top row and a brighter inner square,
            // and their digit turns dark.
            if (sel) {
                fillRect(c, x + 1, y + 1, x + 15, y + 15, Ink::Brass);
                fillRect(c, x + 1, y + 1, x + 15, y + 2, Ink::BrassLight);
                fillRect(c, x + 2, y + 2, x + 14, y + 14, hex(0xf2b450));
            } else {
                fillRect(c, x + 1, y + 1, x + 15, y + 15, Gui::Mg);
                fillRect(c, x + 1, y + 1, x + 15, y + 2, hex(0x6a78b0));
                fillRect(c, x + 2, y + 2, x + 14, y + 14, Gui::Bg);
            }
            drawTinyText(c, ctx, std::to_string(s), x + 5, y + 3, sel ? Ink::Outline : Gui::Fg, 2);
        }
}

// Frames around a tile: light corner brackets, or a full amber frame.
void markers(Canvas& c) {
    for (int sel = 0; sel < 2; ++sel) {
        // The unselected tile frame sits at x 160 and the selected one at 192, each 32 x 32 on
        // rows 0-31.
        int x = 160 + 32 * sel;
        Rgb bright = sel ? hex(0xffc040) : hex(0xe8ecf8);
        if (sel) {
            // Four nested 1-pixel frames (dark, bright, bright, dark) make a 2-pixel amber band
            // outlined on both sides.
            frameRect(c, x, 0, x + 32, 32, Ink::Outline);
            frameRect(c, x + 1, 1, x + 31, 31, bright);
            frameRect(c, x + 2, 2, x + 30, 30, bright);
            frameRect(c, x + 3, 3, x + 29, 29, Ink::Outline);
            continue;
        }
        for (int corner = 0; corner < 4; ++corner) {
            // (cx, cy) is the tile corner and sx and sy point inward, so corner 3 starts at (x +
            // 31, 31) and steps left and up.
            int cx = corner % 2 ? x + 31 : x, cy = corner / 2 ? 31 : 0;
            int sx = corner % 2 ? -1 : 1, sy = corner / 2 ? -1 : 1;
            // Each arm runs 10 pixels from the corner along both edges and is 3 pixels thick. The
            // middle line (t = 1) is bright between two dark ones, and its last pixel (i = 9) is
            // dark to cap the end. Where the arms cross near the corner, later writes win.
            for (int i = 0; i < 10; ++i)
                for (int t = 0; t < 3; ++t) {
                    Rgb col = t == 1 ? bright : Ink::Outline;
                    if (i == 9 && t == 1)
                        col = Ink::Outline;
                    c.set(cx + sx * i, cy + sy * t, col);
                    c.set(cx + sx * t, cy + sy * i, col);
                }
            c.set(cx + sx, cy + sy, bright);
        }
    }
}

}  // namespace

Canvas buildDebugParts(const BuildContext& ctx) {
    // The parts sit in fixed places on the 256 x 64 sheet: the field and markers in the top row,
    // the check and radio pieces at x 128-159, the scroll pieces at y 20 and the slots at y 36.
    // None of them overlap, so the calls can run in any order.
    Canvas c(256, 64);
    numericField(c);
    checkBoxes(c);
    scrollPieces(c);
    worldSlots(c, ctx);
    markers(c);
    return c;
}
