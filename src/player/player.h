// The player character: record, physics, map collision, drawing and HUD.
#pragma once

#include <cstdint>

#include "gfx/draw.h"
#include "runtime/profile.h"

enum PlayerCondition : uint32_t {
    Inspecting = 0x1,
    Hidden = 0x2,
    Present = 0x80,
    FaceLeft = 0x1000,
    LookUp = 0x2000,
    FaceRight = 0x4000,
    LookDown = 0x8000,
};

// Collision results of the current tick (also produced by solid entities).
enum HitFlag : uint32_t {
    HitWallLeft = 0x1,
    HitCeiling = 0x2,
    HitWallRight = 0x4,
    HitGround = 0x8,
    HitCeilSlopeDownLeft = 0x40,
    HitCeilSlopeDownRight = 0x80,
    InWater = 0x100,
    OnSlopeFallingRight = 0x10000,
    OnSlopeRisingRight = 0x80000,
};

enum PlayerEquip : int32_t {
    EquipHoverBoost = 0x01,
    EquipDashBoost = 0x20,
};

// Plain data: copied whole by the world snapshots.
struct Player : SpriteObject {
    uint32_t condition = 0;  // PlayerCondition bits
    uint32_t hitFlags = 0;   // HitFlag bits, rebuilt every tick
    int32_t equip = 0;       // PlayerEquip bits
    int32_t life = 0;
    int32_t maxLife = 0;
    int32_t animFrame = 0;   // pose column 0-7 of the sheet
    uint32_t animWait = 0;   // walking counter 0-27
    int32_t appearance = 0;  // costume row pair of the sheet
    int32_t hitLeft = 0;     // body extents around (x, y), units
    int32_t hitTop = 0;
    int32_t hitRight = 0;
    int32_t hitBottom = 0;
    int32_t inspectMark = 0;  // 1 in the tick an inspection starts
    int32_t reserved = 0;
    int32_t xVel = 0;         // units per tick
    int32_t yVel = 0;         // units per tick, positive downwards
    WeaponSlot weapons[8];
    int32_t currentWeapon = 0;
    // State of the game rules, kept in the record so that the world
    // snapshots carry it with the rest of the player.
    int32_t invincibleTicks = 0;   // ticks left in which damage is ignored
    int32_t damageShown = 0;       // the damage rising above the courier
    int32_t damageShownTicks = 0;  // ticks it has risen; 0 when none shows
    int32_t profileSlot = -1;      // profile 0-2 a save writes; -1 none
    int32_t leaving = 0;           // 1 once the game is to end for the title
    int32_t weaponReload = 0;      // ticks before a new press of fire shoots
    int32_t weaponRepeat = 0;      // ticks before held fire shoots again
    int32_t fireHeld = 0;          // 1 while fire is held since a press in control

    // A new game's player: tile (27, 10), 7 of 7 life.
    Player();
    // A continued game's player; also loads the profile's flags.
    explicit Player(const ProfileRecord& profile);

    // One physics tick; control is false while scripts hold the player.
    void step(bool control);
    // Rebuilds hitFlags from the map around the player and pushes it out of
    // solid tiles and slopes.
    void collideWithMap();
    // True when the body (hitRight to each side, hitTop up, hitBottom down),
    // placed at (atX, atY), overlaps a solid block of the map; touching one
    // is not overlapping.
    bool bodyOverlapsSolidTile(int32_t atX, int32_t atY) const;
    // Draws the sprite; animate advances the walk cycle and facing.
    void draw(bool animate);
    // Draws life, weapons and ammunition.
    void drawHud() const;
    // Makes the camera follow the look-ahead point with the given divisor.
    void focusCamera(int32_t wait);

    // Hooks of the entity interaction; they do nothing with the game rules
    // off. Experience into the current weapon, ammunition for the weapon
    // whose id is event, life up to maxLife.
    void pickUpKind1(int32_t amount);
    void pickUpKind86(int32_t event, int32_t amount);
    void pickUpKind87(int32_t amount);
    // Loses life, plays the hurt sound, knocks the player back and makes it
    // invincible for a while; at no life the death event starts. Nothing
    // while invincible, while an event runs or with the rules off.
    void takeDamage(int32_t amount);

    // What the game rules change directly (the script commands call these
    // only with the rules on). Life up to maxLife:
    void restoreLife(int32_t amount);
    // maxLife and life up by amount, up to MaxLifeLimit.
    void raiseMaxLife(int32_t amount);
    // Gives the weapon with ammo rounds (0: no ammunition count), or adds
    // ammo to both counts of the weapon already held; nothing when every
    // slot is taken.
    void addWeaponAmmo(int32_t id, int32_t ammo);
    // Fills every weapon's ammunition.
    void refillAmmo();
    // Experience of the current weapon: up by amount (down for a negative
    // one) within 0..ExperienceMax, the level following the thresholds.
    void addExperience(int32_t amount);
    // Ends the life: freezes the world and starts the death event.
    void die();
    // One tick of the rules' timers while the world moves: invincibility,
    // the rising damage number, and death at no life outside an event.
    void tickRules();

    // The weapons with the rules on, once a tick after the physics step:
    // the weapon keys select the previous or next weapon held, fire shoots
    // the current one. Nothing while scripts hold the player.
    void useWeapons();
    // Selects the next slot holding a weapon in the direction (+1 or -1),
    // with a sound; nothing when no other slot holds one.
    void cycleWeapon(int step);
    // Shoots the current weapon; `press` is a new press of fire, otherwise it
    // is held. Returns true when bullets flew.
    bool fireWeapon(bool press);

    // The selected slot, or null when the selection is outside 0-7 or empty.
    WeaponSlot* currentWeaponSlot();
    // Weapon slots, with or without the rules: the slot holding the weapon
    // id, or -1.
    int weaponSlotOf(int32_t id) const;
    // Puts the weapon into the first empty slot at level 1 with maxAmmo and
    // ammo both ammo, and selects it when the selection is empty; returns
    // the slot, or -1 when every slot is taken.
    int putWeapon(int32_t id, int32_t ammo);
    // Empties the weapon's slot; when it was the selected one, the selection
    // moves to the next slot holding a weapon (slot 0 when none does).
    void removeWeapon(int32_t id);
};

// Numbers of the game rules.
enum PlayerRules : int32_t {
    DeathEvent = 20,            // the shared event that death starts
    SaveFailedEvent = 21,       // the shared event a failed save jumps to
    InvincibleTicks = 100,      // after a hit: two seconds
    KnockBackRise = 1024,       // upward speed of a hit, units per tick
    KnockBackSpeed = 512,       // backward speed of a hit
    DamageShownTicks = 40,      // how long the damage number rises
    ExperiencePerDamage = 2,    // experience lost per point of damage
    ExperienceMax = 50,         // the most a weapon holds
    MaxLifeLimit = 999,
    AmmoLimit = 999,
};
// Experience at which a weapon reaches levels 1, 2 and 3.
const int32_t LevelThresholds[3] = {0, 10, 30};
// The weapon level of an amount of experience.
int32_t weaponLevelFor(int32_t experience);
// Draws the rising damage number of the player, when one shows.
void drawDamageNumber(const Player& p);
// Draws "-amount" centred above the world point (x, top), risen for `ticks`
// of its DamageShownTicks.
void drawDamageText(int32_t amount, int32_t x, int32_t top, int32_t ticks);

// The running game's player; null outside a game.
Player* currentPlayer();
void setCurrentPlayer(Player* player);

// Module state of the physics step (not part of the record).
struct PlayerMotion {
    int32_t boostState = 0;  // 0 none, 1 sideways or hover, 2 up, 3 down
    int32_t boostFuel = 0;   // ticks of boost left
    int32_t splashLatch = 0; // 1 while in water since the last splash check
    int32_t lookOffsetX = 0; // camera look-ahead, -32768 to 32768
    int32_t lookOffsetY = 0;
    int32_t cameraTargetX = 0;
    int32_t cameraTargetY = 0;
};
PlayerMotion& playerMotion();
void resetPlayerMotion();
