// Bullets: the courier's shots. They live in a small pool of their own, apart
// from the entity lists (as the particles do), move after the entities, stop
// with a spark on solid tiles and hit the entities that are "Shootable". The
// pool also holds the rising damage numbers of the entities with "Show
// Damage #". Only the game rules fire bullets.
#pragma once

#include <cstdint>

#include "entity/entity.h"

enum BulletDirection : int32_t {
    BulletLeft = 0,
    BulletRight = 1,
    BulletUp = 2,
    BulletDown = 3,
};

// What one level of a weapon makes of its bullets.
struct BulletLevel {
    int32_t speed;   // units per tick
    int32_t reach;   // ticks of flight before the bullet fades
    int32_t damage;  // life taken from what it hits
    int32_t spread;  // 0: one bullet; else two, drifting apart by +-spread a tick
};

// A weapon that fires, by weapon id (its icon column).
struct WeaponTraits {
    int32_t id;
    int32_t limit;        // the most of its bullets in flight at once
    int32_t reloadTicks;  // after a shot, ticks before a new press fires
    int32_t autoTicks;    // held fire shoots every this many ticks; 0: one shot a press
    bool vertical;        // fires up and down as well
    int32_t halfLength;   // hit extent along the flight, units
    int32_t halfWidth;    // hit extent across it, units
    int32_t fireSound;
    int32_t wallSound;
    BulletLevel levels[3];
};

// The weapon with that id, or null for an id that fires nothing.
const WeaponTraits* weaponTraits(int32_t weaponId);

// Whether a bullet at (x, y), in units, stops there: a solid block or the
// solid part of a slope.
bool bulletStopsAt(int32_t x, int32_t y);

// What a stopped bullet shows for a few ticks.
enum BulletEffect : int32_t {
    EffectSpark = 1,  // it struck a wall or an entity
    EffectFade = 2,   // its reach ran out
};

struct Bullet {
    int32_t weaponId = 0;     // 0: the slot is free
    int32_t level = 1;        // 1-3
    int32_t direction = 0;    // BulletDirection
    int32_t x = 0;            // units
    int32_t y = 0;
    int32_t xVel = 0;         // units per tick
    int32_t yVel = 0;
    int32_t ticksLeft = 0;    // ticks of flight left
    int32_t effect = 0;       // 0 while flying, else BulletEffect
    int32_t effectTicks = 0;  // ticks the effect still shows
};

// "-N" rising from a hit entity.
struct DamageNumber {
    const Entity* source = nullptr;  // the entity hit; compared, never read
    int32_t x = 0;                   // units: the top centre of the entity
    int32_t y = 0;
    int32_t amount = 0;
    int32_t ticks = 0;               // ticks risen; 0: the slot is free
};

const int32_t BulletCapacity = 16;
const int32_t DamageNumberCapacity = 8;

// Plain data: the world snapshots copy it whole.
struct BulletPool {
    Bullet bullets[BulletCapacity];
    DamageNumber numbers[DamageNumberCapacity];
};

// The running world's pool.
BulletPool& bulletPool();
// Empties the pool (a stage load, the end of a game).
void clearBullets();
// The bullets of the weapon still in flight (not those showing an effect).
int32_t countBullets(int32_t weaponId);
// Puts a bullet of the weapon's level in flight from (x, y) in the
// direction, drifting sideways by `sideways` a tick; false when the weapon
// fires nothing or the pool is full.
bool fireBullet(int32_t weaponId, int32_t level, int32_t direction, int32_t x, int32_t y,
                int32_t sideways);
// One tick: moves every bullet, stops it on solid tiles and on the first
// "Shootable" entity it touches, ages the effects and the damage numbers.
void updateBullets();
// A hit: the entity loses `damage` life and plays its hurt sound; with "Show
// Damage #" the number rises from it; at life 0 or below it dies with its
// death sound, smoke, an experience drop worth its `exp` and, with "TSC on
// Death", its event.
void shootEntity(Entity& entity, int32_t damage);
// Draws the bullets and their effects (between the entities and the player).
void drawBullets();
// Draws the damage numbers rising from the entities.
void drawDamageNumbers();
