// The courier's weapons with the game rules on: choosing the weapon with the
// weapon keys, and firing the current one from the hand in the facing
// direction (up or down where the weapon allows), spending ammunition.
#include "entity/bullets.h"
#include "input_audio/input.h"
#include "input_audio/sound.h"
#include "player/player.h"
#include "runtime/settings.h"
#include "runtime/timing.h"

namespace {

enum Sound { SoundWeaponChange = 44, SoundEmpty = 67 };

const int WeaponSlotCount = 8;

// Where bullets leave the courier, from its centre (units): the hand in
// front, a little below the middle; above the head; below the feet.
const int32_t HandAhead = 3072;
const int32_t HandBelow = 1024;
const int32_t OverHead = 4096;

// The direction of the next shot: up or down while looking there, where the
// weapon allows it; otherwise the facing.
int32_t aimOf(const Player& p, const WeaponTraits& traits) {
    if (traits.vertical && (p.condition & LookUp))
        return BulletUp;
    if (traits.vertical && (p.condition & LookDown))
        return BulletDown;
    return (p.condition & FaceRight) ? BulletRight : BulletLeft;
}

void muzzleOf(const Player& p, int32_t aim, int32_t* x, int32_t* y) {
    switch (aim) {
    case BulletLeft:
        *x = p.x - HandAhead, *y = p.y + HandBelow;
        break;
    case BulletRight:
        *x = p.x + HandAhead, *y = p.y + HandBelow;
        break;
    case BulletUp:
        *x = p.x, *y = p.y - OverHead;
        break;
    default:
        *x = p.x, *y = p.y + OverHead;
        break;
    }
}

// The bullets of one shot: one, or two drifting apart; true when any flew.
bool shoot(const Player& p, const WeaponTraits& traits, int32_t level) {
    int32_t aim = aimOf(p, traits);
    int32_t x = 0, y = 0;
    muzzleOf(p, aim, &x, &y);
    int32_t spread = traits.levels[level - 1].spread;
    if (spread == 0)
        return fireBullet(traits.id, level, aim, x, y, 0);
    bool first = fireBullet(traits.id, level, aim, x, y, -spread);
    bool second = fireBullet(traits.id, level, aim, x, y, spread);
    return first || second;
}

}  // namespace

void Player::useWeapons() {
    if (!gameRulesOn())
        return;
    if (weaponReload > 0)
        --weaponReload;
    if (weaponRepeat > 0)
        --weaponRepeat;
    const InputWord& keys = gameKeys();
    const bool inControl = (gameMode() & PlayerControl) && !(gameMode() & ScriptRunning) &&
                           !(condition & Hidden);
    // Fire held through a message (X passes messages too) repeats only
    // after a new press.
    if (!inControl || !(keys.held & KeyAction))
        fireHeld = 0;
    if (!inControl)
        return;
    if (keys.pressed & KeyPrevWeapon)
        cycleWeapon(-1);
    else if (keys.pressed & KeyNextWeapon)
        cycleWeapon(1);
    if (keys.pressed & KeyAction) {
        fireHeld = 1;
        fireWeapon(true);
    } else if (fireHeld) {
        fireWeapon(false);
    }
}

void Player::cycleWeapon(int step) {
    int from = (currentWeapon >= 0 && currentWeapon < WeaponSlotCount) ? currentWeapon : 0;
    for (int n = 1; n < WeaponSlotCount; ++n) {
        int slot = ((from + step * n) % WeaponSlotCount + WeaponSlotCount) % WeaponSlotCount;
        if (weapons[slot].weaponId == 0)
            continue;
        currentWeapon = slot;
        playSound(SoundWeaponChange);
        return;
    }
}

bool Player::fireWeapon(bool press) {
    WeaponSlot* slot = currentWeaponSlot();
    const WeaponTraits* traits = slot != nullptr ? weaponTraits(slot->weaponId) : nullptr;
    if (traits == nullptr)
        return false;
    if (press ? weaponReload > 0 : (traits->autoTicks == 0 || weaponRepeat > 0))
        return false;
    if (slot->maxAmmo != 0 && slot->ammo <= 0) {
        if (press)
            playSound(SoundEmpty);
        return false;
    }
    int32_t level = slot->level < 1 ? 1 : slot->level > 3 ? 3 : slot->level;
    int32_t shots = traits->levels[level - 1].spread != 0 ? 2 : 1;
    if (countBullets(traits->id) + shots > traits->limit)
        return false;
    if (!shoot(*this, *traits, level))
        return false;
    if (slot->maxAmmo != 0)
        --slot->ammo;
    playSound(traits->fireSound);
    weaponReload = traits->reloadTicks;
    weaponRepeat = traits->autoTicks;
    return true;
}
