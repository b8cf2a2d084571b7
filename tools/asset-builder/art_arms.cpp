// The weapons' pictures. data/ArmsImage.png: weapon icons. Row 0 holds
// 28 x 28 icons by weapon id (the profile panel); rows 28 and 48 hold 20 x 20
// HUD icons, the current slot's bright in a brass frame and the other slots'
// dimmed. data/Bullet.png: the bullets, a 32 x 32 cell each, weapon id n in
// column n - 1; a block of four rows per weapon level (levels 1-3 from the
// top), each block with the rows pointing left, right, up and down.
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

Canvas buildBullet(const BuildContext& ctx) {
    const char* const LevelPalettes[3] = {"", "bullet_level2", "bullet_level3"};
    Canvas c(32 * WeaponCount, 128 * 3);
    for (int level = 0; level < 3; ++level) {
        for (int id = 1; id <= WeaponCount; ++id) {
            const std::string name = "bullet." + std::to_string(id);
            const int x = 32 * (id - 1), y = 128 * level;
            // Left as drawn; right mirrored; up turned; down mirrored and turned.
            putSprite(c, ctx, name, x, y, 2, false, LevelPalettes[level]);
            putSprite(c, ctx, name, x, y + 32, 2, true, LevelPalettes[level]);
            putSprite(c, ctx, name, x, y + 64, 2, false, LevelPalettes[level], true);
            putSprite(c, ctx, name, x, y + 96, 2, true, LevelPalettes[level], true);
        }
    }
    return c;
}
