// The game rules of the player: damage, knock-back and invincibility, death,
// experience and weapon levels, the pick-ups, life and ammunition. The hooks
// the entity interaction calls do nothing unless the settings switch the
// rules on; the script commands call the other operations only then.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gfx/draw.h"
#include "gfx/text.h"
#include "input_audio/sound.h"
#include "player/player.h"
#include "runtime/game_loop.h"
#include "runtime/log.h"
#include "runtime/settings.h"
#include "runtime/timing.h"
#include "script/script_run.h"

namespace {

enum Sound { SoundLevelUp = 28, SoundHurt = 69 };

// The number of entries in weapons, used for every range check on currentWeapon.
const int WeaponSlotCount = 8;

// Away from where the courier faces, and up.
void knockBack(Player& p) {
    // The direction comes only from the FaceRight bit.
    p.xVel = (p.condition & FaceRight) ? -KnockBackSpeed : KnockBackSpeed;
    p.yVel = -KnockBackRise;
}

int32_t addWithin(int32_t value, int32_t amount, int32_t low, int32_t high) {
    // The sum is done in 64 bits, so INT32_MAX + 10 is clamped to high instead of overflowing.
    int64_t sum = int64_t(value) + amount;
    return int32_t(std::clamp<int64_t>(sum, low, high));
}

}  // namespace

// Only thresholds 1 and 2 are checked, so the result is 1 to 3; the last threshold passed wins.
// For example, experience equal to LevelThresholds[2] gives level 3.
int32_t weaponLevelFor(int32_t experience) {
    int32_t level = 1;
    for (int i = 1; i < 3; ++i) {
        if (experience >= LevelThresholds[i])
            level = i + 1;
    }
    return level;
}

void Player::pickUpKind1(int32_t amount) {
    if (gameRulesOn())
        addExperience(amount);
}

void Player::pickUpKind86(int32_t event, int32_t amount) {
    if (!gameRulesOn())
        return;
    // The event number is used as the weapon id; 0 is rejected because 0 marks an empty slot.
    int slot = weaponSlotOf(event);
    if (slot < 0 || event == 0)
        return;
    WeaponSlot& w = weapons[slot];
    // Ammunition is only ever raised toward maxAmmo, never past it; a slot that is already full is
    // left as it is.
    if (w.ammo < w.maxAmmo)
        w.ammo = addWithin(w.ammo, amount, 0, w.maxAmmo);
}

void Player::pickUpKind87(int32_t amount) {
    if (gameRulesOn())
        restoreLife(amount);
}

void Player::takeDamage(int32_t amount) {
    // Damage is ignored during invincibility, after death, and while a script runs.
    if (!gameRulesOn() || amount <= 0 || invincibleTicks > 0 || life <= 0 ||
        (gameMode() & ScriptRunning))
        return;
    life = std::max(life - amount, 0);
    playSound(SoundHurt);
    // Invincibility blocks the next hits until tickRules counts it down; draw blinks the sprite
    // meanwhile.
    invincibleTicks = InvincibleTicks;
    damageShown = amount;
    // This counter runs upward from 1 in tickRules and is cleared after DamageShownTicks ticks.
    damageShownTicks = 1;
    condition &= ~Inspecting;
    // The experience loss grows with the damage, with the damage counted as at most ExperienceMax.
    addExperience(-std::min<int32_t>(amount, ExperienceMax) * ExperiencePerDamage);
    if (life == 0) {
        die();
        return;
    }
    // Knock-back is skipped on death because die sets both speeds to zero.
    knockBack(*this);
}

void Player::restoreLife(int32_t amount) {
    // Using life as the lower bound means a life already above maxLife is never lowered.
    if (amount > 0 && life < maxLife)
        life = addWithin(life, amount, life, maxLife);
}

void Player::raiseMaxLife(int32_t amount) {
    if (amount <= 0)
        return;
    int32_t before = maxLife;
    // The upper bound is never below the current maxLife, so a value already over MaxLifeLimit
    // stays as it is. Life then rises by the same gain.
    maxLife = addWithin(maxLife, amount, maxLife, std::max<int32_t>(maxLife, MaxLifeLimit));
    life = addWithin(life, maxLife - before, life, std::max(life, maxLife));
}

void Player::addWeaponAmmo(int32_t id, int32_t ammo) {
    if (id <= 0)
        return;
    // Negative ammunition counts as zero.
    ammo = std::clamp<int32_t>(ammo, 0, AmmoLimit);
    int slot = weaponSlotOf(id);
    if (slot < 0) {
        if (putWeapon(id, ammo) < 0)
            logMessagef("No free weapon slot for weapon %d", id);
        return;
    }
    WeaponSlot& w = weapons[slot];
    // Picking up more of a weapon that is already held raises both its capacity and its current
    // ammunition.
    w.maxAmmo = addWithin(w.maxAmmo, ammo, 0, std::max<int32_t>(w.maxAmmo, AmmoLimit));
    w.ammo = addWithin(w.ammo, ammo, 0, w.maxAmmo);
}

void Player::refillAmmo() {
    for (WeaponSlot& w : weapons) {
        if (w.weaponId != 0)
            w.ammo = w.maxAmmo;
    }
}

// Experience goes to the current weapon only; when no weapon is selected it is lost. spare holds
// the experience.
void Player::addExperience(int32_t amount) {
    WeaponSlot* slot = currentWeaponSlot();
    if (slot == nullptr || amount == 0)
        return;
    int32_t before = slot->level;
    // A level given without the experience it takes (a profile, a script)
    // counts as the least experience of that level.
    int32_t least = LevelThresholds[std::clamp<int32_t>(before, 1, 3) - 1];
    // A negative amount can lower the level, but the sound plays only when the level rises.
    slot->spare = addWithin(std::max(slot->spare, least), amount, 0, ExperienceMax);
    slot->level = weaponLevelFor(slot->spare);
    if (slot->level > before)
        playSound(SoundLevelUp);
}

void Player::die() {
    life = 0;
    xVel = 0;
    yVel = 0;
    // Control is taken away and the world frozen before the death event starts.
    clearGameModeBits(PlayerControl);
    setGameModeBits(WorldFrozen);
    startEvent(DeathEvent);
    // Without the event the game would stay frozen for ever: it ends at once.
    if (runningEventNumber() != DeathEvent) {
        logMessagef("The death event %d is missing; back to the title screen", int(DeathEvent));
        requestGameEnd();
    }
}

// Runs once per tick, and only with the rules on.
void Player::tickRules() {
    if (!gameRulesOn())
        return;
    if (invincibleTicks > 0)
        --invincibleTicks;
    if (damageShownTicks > 0 && ++damageShownTicks > DamageShownTicks)
        damageShownTicks = 0;
    // This also catches a life that reached 0 without takeDamage, once no script is running.
    if (life <= 0 && !(gameMode() & ScriptRunning))
        die();
}

// Returns null for an index outside 0-7 or for an empty slot.
WeaponSlot* Player::currentWeaponSlot() {
    if (currentWeapon < 0 || currentWeapon >= WeaponSlotCount)
        return nullptr;
    WeaponSlot& slot = weapons[currentWeapon];
    return slot.weaponId != 0 ? &slot : nullptr;
}

int Player::weaponSlotOf(int32_t id) const {
    for (int s = 0; s < WeaponSlotCount; ++s) {
        if (weapons[s].weaponId == id)
            return s;
    }
    return -1;
}

int Player::putWeapon(int32_t id, int32_t ammo) {
    // Searching for id 0 finds the first empty slot.
    int slot = weaponSlotOf(0);
    if (slot < 0)
        return -1;
    weapons[slot] = WeaponSlot();
    weapons[slot].weaponId = id;
    weapons[slot].level = 1;
    weapons[slot].maxAmmo = ammo;
    weapons[slot].ammo = ammo;
    // The selection moves to the new weapon only when nothing usable is selected.
    bool selectedEmpty = currentWeapon < 0 || currentWeapon >= WeaponSlotCount ||
                         weapons[currentWeapon].weaponId == 0;
    if (selectedEmpty)
        currentWeapon = slot;
    return slot;
}

void Player::removeWeapon(int32_t id) {
    int s = id != 0 ? weaponSlotOf(id) : -1;
    if (s < 0)
        return;
    weapons[s] = WeaponSlot();
    if (currentWeapon != s)
        return;
    // Removing the selected weapon selects the next occupied slot after it, wrapping around; slot
    // 0 stays selected when none is left.
    currentWeapon = 0;
    for (int step = 1; step < WeaponSlotCount; ++step) {
        int next = (s + step) % WeaponSlotCount;
        if (weapons[next].weaponId != 0) {
            currentWeapon = next;
            break;
        }
    }
}

void drawDamageText(int32_t amount, int32_t x, int32_t top, int32_t ticks) {
    char text[16];
    // Sixteen bytes hold the minus sign, any int32 and the terminator.
    std::snprintf(text, sizeof text, "-%d", int(amount));
    int width = int(std::strlen(text)) * 8;
    // Rises a pixel a tick for half its time, then holds.
    int rise = std::min<int32_t>(ticks, DamageShownTicks / 2);
    int sx = worldToScreenX(x) - width / 2;
    int sy = worldToScreenY(top) - 12 - rise;
    drawPlainText(text, sx, sy);
}

void drawDamageNumber(const Player& p) {
    if (!gameRulesOn() || p.damageShownTicks <= 0 || (p.condition & Hidden))
        return;
    // The text is placed hitTop above the player's centre.
    drawDamageText(p.damageShown, p.x, p.y - p.hitTop, p.damageShownTicks);
}
