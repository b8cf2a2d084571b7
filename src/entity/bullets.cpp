// Bullets: the weapons' numbers, the pool, flight, hits on tiles and
// entities, the deaths they cause, and the rising damage numbers.
#include "entity/bullets.h"

#include <algorithm>
#include <limits>

#include "entity/behaviours/sound_numbers.h"
#include "input_audio/sound.h"
#include "player/player.h"
#include "runtime/settings.h"
#include "script/script_run.h"
#include "stage/stage_map.h"

namespace {

const int32_t Px = 512;        // units per world pixel
const int32_t HalfTile = 4096;
const int32_t CellHalf = 4096; // a 32 x 32 sheet cell is 16 world pixels

const WeaponTraits Weapons[] = {
    // The rivet gun: quick and short; free to fire, held fire repeats; the
    // third level fires two rivets that drift apart.
    {2, 4, 4, 7, true, 2 * Px, 2 * Px, SoundShotSoft, SoundSoftHit,
     {{2560, 14, 1, 0}, {3072, 16, 2, 0}, {3072, 18, 2, 320}}},
    // The harpoon gun: slow and strong, one harpoon a press, straight
    // ahead only, and it spends ammunition.
    {5, 2, 20, 0, false, 6 * Px, 3 * Px / 2, SoundLeap, SoundThudSoft,
     {{2048, 48, 4, 0}, {2560, 48, 6, 0}, {3072, 48, 8, 0}}},
};

const int32_t SparkTicks = 8;  // four frames of two ticks
const int32_t FadeTicks = 6;   // three frames of two ticks
const EntityKind ExperienceKind = 1;
const EntityLayer DropLayer = 2;

BulletPool pool;

bool solidBlock(int attribute) {
    switch (attribute) {
    case 0x41: case 0x43: case 0x46: case 0x49: case 0x4E:
        return true;
    default:
        return false;
    }
}

// Inside the solid part of a slope tile centred on (cx, cy): below a floor
// slope's line, above a ceiling slope's. The line runs straight between its
// heights at the tile's left and right edges.
bool insideSlope(int shape, int32_t cx, int32_t cy, int32_t x, int32_t y) {
    static const int32_t Edges[8][2] = {
        {HalfTile, 0}, {0, -HalfTile}, {-HalfTile, 0}, {0, HalfTile},
        {-HalfTile, 0}, {0, HalfTile}, {HalfTile, 0}, {0, -HalfTile},
    };
    const int64_t left = Edges[shape][0], right = Edges[shape][1];
    const int64_t across = int64_t(x) - (cx - HalfTile);
    const int64_t line = cy + left + (right - left) * across / (2 * HalfTile);
    return shape >= 4 ? y > line : y < line;
}

// Whether the point lies in a tile that stops bullets: a solid block, or
// the solid part of a slope (water or not).
bool solidAt(int32_t x, int32_t y) {
    const int32_t tx = int32_t((int64_t(x) + HalfTile) >> 13);
    const int32_t ty = int32_t((int64_t(y) + HalfTile) >> 13);
    const int attribute = attributeAt(tx, ty);
    if (solidBlock(attribute))
        return true;
    const bool slope = (attribute >= 0x50 && attribute <= 0x5F) ||
                       (attribute >= 0x70 && attribute <= 0x7F);
    return slope && insideSlope(attribute & 7, tx * 8192, ty * 8192, x, y);
}

}  // namespace

bool bulletStopsAt(int32_t x, int32_t y) {
    return solidAt(x, y);
}

namespace {

struct Box {
    int64_t left, top, right, bottom;
};

// The bullet's hit box swept from its position before this tick's move to
// its position after, so that a fast bullet cannot pass over a thin entity.
Box sweptBox(const Bullet& b, const WeaponTraits& traits) {
    const bool across = b.direction == BulletUp || b.direction == BulletDown;
    const int64_t halfX = across ? traits.halfWidth : traits.halfLength;
    const int64_t halfY = across ? traits.halfLength : traits.halfWidth;
    const int64_t fromX = int64_t(b.x) - b.xVel, fromY = int64_t(b.y) - b.yVel;
    return Box{std::min<int64_t>(fromX, b.x) - halfX, std::min<int64_t>(fromY, b.y) - halfY,
               std::max<int64_t>(fromX, b.x) + halfX, std::max<int64_t>(fromY, b.y) + halfY};
}

// The entity's hit box, its front on the side it faces.
bool touches(const Box& box, const Entity& e) {
    const int64_t left = e.direction != 0 ? e.hitBack : e.hitFront;
    const int64_t right = e.direction != 0 ? e.hitFront : e.hitBack;
    return box.left < e.x + right && box.right > e.x - left && box.top < e.y + e.hitBottom &&
           box.bottom > e.y - e.hitTop;
}

// The first living "Shootable" entity the box touches, lists 0 to 3 in order.
Entity* shootableTouching(const Box& box) {
    for (EntityLayer layer = 0; layer < EntityLayerCount; ++layer) {
        for (Entity& e : entityList(layer)) {
            if (e.condition != 0 && (e.bits & Shootable) && touches(box, e))
                return &e;
        }
    }
    return nullptr;
}

void stop(Bullet& b, int32_t effect) {
    b.effect = effect;
    b.effectTicks = effect == EffectSpark ? SparkTicks : FadeTicks;
    b.xVel = 0;
    b.yVel = 0;
}

// One tick of a bullet in flight.
void fly(Bullet& b) {
    const WeaponTraits* traits = weaponTraits(b.weaponId);
    if (traits == nullptr || --b.ticksLeft < 0) {
        stop(b, EffectFade);
        return;
    }
    b.x += b.xVel;
    b.y += b.yVel;
    if (Entity* target = shootableTouching(sweptBox(b, *traits))) {
        if (target->bits & Invincible)
            playSound(SoundClink);
        else
            shootEntity(*target, traits->levels[b.level - 1].damage);
        stop(b, EffectSpark);
        return;
    }
    if (solidAt(b.x, b.y)) {
        playSound(traits->wallSound);
        stop(b, EffectSpark);
    }
}

void showDamage(const Entity& e, int32_t damage) {
    const int32_t x = e.x, y = e.y - e.hitTop;
    // A hit while the number from the last one still rises adds to it.
    for (DamageNumber& n : pool.numbers) {
        if (n.ticks > 0 && n.source == &e && n.ticks <= DamageShownTicks / 2) {
            n = DamageNumber{&e, x, y, n.amount + damage, 1};
            return;
        }
    }
    DamageNumber* slot = &pool.numbers[0];
    for (DamageNumber& n : pool.numbers) {
        if (n.ticks == 0) {
            slot = &n;
            break;
        }
        if (n.ticks > slot->ticks)
            slot = &n;
    }
    *slot = DamageNumber{&e, x, y, damage, 1};
}

void dropExperience(int32_t x, int32_t y, int32_t exp) {
    if (exp <= 0)
        return;
    if (Entity* drop = spawnEntity(ExperienceKind, x, y, 0, 0, 0, nullptr, DropLayer))
        drop->exp = exp;
}

void kill(Entity& e) {
    playSound(e.deathSound);
    const int32_t puffs = e.size >= 3 ? 8 : e.size == 2 ? 6 : 3;
    smokeBurst(e.x, e.y, e.viewFront, puffs);
    dropExperience(e.x, e.y, e.exp);
    e.condition = 0;
    // Started even over a running event: a death event may open the way on.
    // Event 0 is none: starting it would only stop a running event.
    if ((e.bits & TscOnDeath) && e.event != 0)
        startEvent(e.event);
}

// Top-left corner of a picture centred on the point.
void drawCentred(SurfaceId sheet, const Rect& r, int32_t x, int32_t y) {
    drawRectWorld(sheet, r, x - CellHalf, y - CellHalf);
}

void drawBullet(const Bullet& b) {
    if (b.effect == EffectSpark) {
        const int32_t frame = (SparkTicks - b.effectTicks) / 2;
        drawCentred(SurfaceCaret, Rect{32 * frame, 64, 32 * frame + 32, 96}, b.x, b.y);
    } else if (b.effect == EffectFade) {
        const int32_t frame = (FadeTicks - b.effectTicks) / 2;
        drawCentred(SurfaceCaret, Rect{128 + 32 * frame, 64, 160 + 32 * frame, 96}, b.x, b.y);
    } else {
        // Columns by weapon id; a block of four rows (left, right, up, down)
        // for each level.
        const int32_t left = 32 * (b.weaponId - 1);
        const int32_t top = 128 * (b.level - 1) + 32 * b.direction;
        drawCentred(SurfaceBullet, Rect{left, top, left + 32, top + 32}, b.x, b.y);
    }
}

}  // namespace

const WeaponTraits* weaponTraits(int32_t weaponId) {
    for (const WeaponTraits& w : Weapons) {
        if (w.id == weaponId)
            return &w;
    }
    return nullptr;
}

BulletPool& bulletPool() {
    return pool;
}

void clearBullets() {
    pool = BulletPool();
}

int32_t countBullets(int32_t weaponId) {
    int32_t n = 0;
    for (const Bullet& b : pool.bullets) {
        if (b.weaponId == weaponId && b.effect == 0)
            ++n;
    }
    return n;
}

bool fireBullet(int32_t weaponId, int32_t level, int32_t direction, int32_t x, int32_t y,
                int32_t sideways) {
    const WeaponTraits* traits = weaponTraits(weaponId);
    if (traits == nullptr)
        return false;
    for (Bullet& b : pool.bullets) {
        if (b.weaponId != 0)
            continue;
        b = Bullet();
        b.weaponId = weaponId;
        b.level = std::clamp<int32_t>(level, 1, 3);
        b.direction = std::clamp<int32_t>(direction, BulletLeft, BulletDown);
        b.x = x;
        b.y = y;
        const BulletLevel& l = traits->levels[b.level - 1];
        const bool backwards = b.direction == BulletLeft || b.direction == BulletUp;
        const int32_t along = backwards ? -l.speed : l.speed;
        const bool across = b.direction == BulletUp || b.direction == BulletDown;
        b.xVel = across ? sideways : along;
        b.yVel = across ? along : sideways;
        b.ticksLeft = l.reach;
        return true;
    }
    return false;
}

void updateBullets() {
    if (!gameRulesOn())
        return;
    for (Bullet& b : pool.bullets) {
        if (b.weaponId == 0)
            continue;
        if (b.effect == 0)
            fly(b);
        else if (--b.effectTicks <= 0)
            b = Bullet();
    }
    for (DamageNumber& n : pool.numbers) {
        if (n.ticks > 0 && ++n.ticks > DamageShownTicks)
            n = DamageNumber();
    }
}

void shootEntity(Entity& e, int32_t damage) {
    const int64_t life = int64_t(e.life) - damage;
    e.life = int32_t(std::max<int64_t>(life, std::numeric_limits<int32_t>::min()));
    playSound(e.hitSound);
    if (e.bits & ShowDamage)
        showDamage(e, damage);
    if (e.life <= 0)
        kill(e);
}

void drawBullets() {
    if (!gameRulesOn())
        return;
    for (const Bullet& b : pool.bullets) {
        if (b.weaponId != 0)
            drawBullet(b);
    }
}

void drawDamageNumbers() {
    if (!gameRulesOn())
        return;
    for (const DamageNumber& n : pool.numbers) {
        if (n.ticks > 0)
            drawDamageText(n.amount, n.x, n.y, n.ticks);
    }
}
