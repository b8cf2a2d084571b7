// data/ArmsImage.png: weapon icons. Row 0 holds 28 x 28 icons by weapon id
// (the profile panel); rows 28 and 48 hold 20 x 20 HUD icons, the current
// slot's bright in a brass frame and the other slots' dimmed.
#include "art_common.h"

namespace {

const int WeaponCount = 8;

void hudCell(Canvas& c, int x, int y, bool current) {
    fillRect(c, x, y, x + 20, y + 20, Ink::Outline);
    fillRect(c, x + 1, y + 1, x + 19, y + 19, current ? Ink::Brass : Ink::Slate);
    fillRect(c, x + 1, y + 1, x + 19, y + 2, current ? Ink::BrassLight : hex(0x5a6890));
    fillRect(c, x + 2, y + 2, x + 18, y + 18, current ? Ink::NavyLight : Ink::Night);
    for (int dx : {x, x + 19})
        for (int dy : {y, y + 19})
            c.set(dx, dy, MaskRgb);
}

}  // namespace

Canvas buildArmsImage(const BuildContext& ctx) {
    Canvas c(28 * 16, 68);
    for (int id = 1; id <= WeaponCount; ++id) {
        std::string n = std::to_string(id);
        putSprite(c, ctx, "arms." + n, 28 * id, 0);
        hudCell(c, 20 * id, 28, true);
        putSprite(c, ctx, "arms_small." + n, 20 * id + 2, 30);
        hudCell(c, 20 * id, 48, false);
        putSprite(c, ctx, "arms_small." + n, 20 * id + 2, 50, 2, false, "arms_dim");
    }
    return c;
}
