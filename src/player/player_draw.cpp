// The player's sprite (walk cycle, facing, poses) and the HUD.
#include <algorithm>

#include "gfx/draw.h"
#include "gfx/text.h"
#include "input_audio/input.h"
#include "input_audio/sound.h"
#include "player/player.h"
#include "runtime/settings.h"

namespace {

// Sheet columns by walk phase (animWait / 7).
const int32_t WalkFrames[4] = {0, 2, 0, 1};

enum Pose : int32_t {
    PoseFalling = 1,
    PoseRising = 2,
    PoseLookUpShift = 3,
    PoseLookDown = 6,
    PoseInspecting = 7,
};

enum Sound { SoundFootstep = 59 };

void animateStanding(Player& p, uint32_t held) {
    if (held & (KeyLeft | KeyRight)) {
        if (++p.animWait >= 28)
            p.animWait = 0;
    } else {
        p.animWait = 6;
    }
    p.animFrame = WalkFrames[p.animWait / 7];
    if (p.animWait % 14 == 0)
        playSound(SoundFootstep);
    if (held & KeyLeft) {
        p.condition = (p.condition & ~FaceRight) | FaceLeft;
    } else if (held & KeyRight) {
        p.condition = (p.condition & ~FaceLeft) | FaceRight;
    }
    if (p.condition & Inspecting)
        p.animFrame = PoseInspecting;
}

// A pixel offset computed in 64 bits from a value a profile or the debug
// menu may set to anything, held where the rectangle built from it cannot
// overflow; such offsets lie far outside every sheet either way.
int32_t pixelsInRange(int64_t value) {
    return int32_t(std::clamp<int64_t>(value, -(int64_t(1) << 30), int64_t(1) << 30));
}

void drawWeaponIcons(const Player& p, int* drawn) {
    int n = 0;
    for (int slot = 0; slot < 8; ++slot) {
        int32_t id = p.weapons[slot].weaponId;
        if (id == 0)
            continue;
        int32_t top = slot == p.currentWeapon ? 28 : 48;
        int32_t left = pixelsInRange(int64_t(id) * 20);
        drawRect(SurfaceArmsImage, Rect{left, top, left + 20, top + 20}, 55 + n * 22, 51);
        ++n;
    }
    *drawn = n;
}

}  // namespace

void Player::draw(bool animate) {
    if (condition & Hidden)
        return;
    if (animate) {
        if (hitFlags & HitGround) {
            animateStanding(*this, gameKeys().held);
        } else {
            animFrame = yVel < 0 ? PoseRising : PoseFalling;
            if (condition & LookDown)
                animFrame = PoseLookDown;
        }
    }
    if ((condition & LookUp) && animFrame <= 2)
        animFrame += PoseLookUpShift;
    int32_t top = appearance * 64 + ((condition & FaceRight) ? 32 : 0);
    src = Rect{animFrame * 32, top, animFrame * 32 + 32, top + 32};
    // Invincible after a hit: shown four ticks, hidden four.
    if (gameRulesOn() && invincibleTicks > 0 && (invincibleTicks >> 2) % 2 == 1)
        return;
    drawRectWorld(SurfaceMyChar, src, x - 4096, y - 4096);
}

void Player::drawHud() const {
    drawRect(SurfaceTextBox, Rect{0, 112, 158, 152}, 6, 21);
    if (maxLife > 0) {
        int32_t width = pixelsInRange(int64_t(life) * 85 / maxLife);
        drawRect(SurfaceTextBox, Rect{85 - width, 152, 85, 156}, 57, 34);
    }
    drawRect(SurfaceTextBox, Rect{86, 152, 119, 167}, 57, 15);
    drawPlainNumber(73, 18, life);

    int icons = 0;
    drawWeaponIcons(*this, &icons);
    if (icons == 0)
        return;
    // A selected slot outside 0-7 (a damaged profile) counts as empty.
    const WeaponSlot none;
    const WeaponSlot& current = (currentWeapon >= 0 && currentWeapon < 8) ? weapons[currentWeapon] : none;
    drawRect(SurfaceTextBox, Rect{0, 160, 1, 164}, 57, 43);
    if (current.level > 1)
        drawRect(SurfaceTextBox, Rect{0, 160, 2, 164}, 61, 43);
    if (current.level > 2)
        drawRect(SurfaceTextBox, Rect{0, 160, 3, 164}, 66, 43);
    if (current.maxAmmo != 0) {
        drawRect(SurfaceTextBox, Rect{120, 152, 168, 167}, 93, 15);
        drawPlainNumber(96, 18, current.ammo);
        drawPlainText("/", 113, 18);
        drawPlainNumberRight(137, 18, current.maxAmmo);
    }
}
