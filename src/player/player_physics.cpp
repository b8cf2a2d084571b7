// The player's physics step: keys and collision results into speeds, jumps,
// boosts, inspection, the camera look-ahead point and the move.
#include <algorithm>

#include "entity/entity.h"
#include "input_audio/input.h"
#include "input_audio/sound.h"
#include "player/player.h"
#include "runtime/log.h"
#include "runtime/timing.h"

namespace {

// One set of tuning values per medium; step picks Dry or Water from the InWater flag each tick,
// and every speed is in the same units that are added straight to x and y.
struct Movement {
    int32_t maxRun;       // keys accelerate only below this speed
    int32_t gravity;
    int32_t gravityHeld;  // while rising with Jump held
    int32_t jumpSpeed;
    int32_t groundAccel;
    int32_t airAccel;
    int32_t friction;     // also the smallest speed that moves the player
    int32_t maxSpeed;     // clamp of both speeds
};

// In water every value is half the dry one, rounded down.
const Movement Dry = {812, 80, 32, 1280, 85, 32, 51, 1535};
// Halving rounds down, so 85 becomes 42, 51 becomes 25 and 1535 becomes 767.
const Movement Water = {406, 40, 16, 640, 42, 16, 25, 767};

// Fuel is refilled on every grounded tick and spent by one per boosting tick in step, so one boost
// lasts at most 50 ticks.
const int32_t BoostFuelFull = 50;
const int32_t DashSpeed = 1535;
// The look-ahead offset moves 512 per tick, so it takes 64 ticks to go from 0 to the 32768 limit.
const int32_t LookLimit = 32768;
const int32_t LookStep = 512;

enum Sound { SoundBoost = 8, SoundJump = 47, SoundBoostSide = 64, SoundSplash = 64 };

const EntityKind SplashKind = 73;
const EntityLayer SplashLayer = 1;
const int32_t SplashDrops = 8;

// State kept across ticks and shared by the helpers below, step and playerMotion;
// resetPlayerMotion puts it back to its defaults.
PlayerMotion motion;

bool facingRight(const Player& p) {
    return (p.condition & FaceRight) != 0;
}

// Both facing bits are cleared first, so exactly one of them is set afterwards.
void face(Player& p, bool right) {
    p.condition &= ~(FaceLeft | FaceRight);
    p.condition |= right ? FaceRight : FaceLeft;
}

// Keys are tried in the order Up, Left, Right, Down, and no key dashes up. boostState 1 is
// sideways, 2 is up and 3 is down; airControl and verticalAcceleration read it. It is called on
// every tick that Jump is held with fuel left, so the dash speed is set again each tick.
void startDash(Player& p, uint32_t held) {
    if (held & KeyUp) {
        motion.boostState = 2, p.xVel = 0, p.yVel = -DashSpeed;
    } else if (held & KeyLeft) {
        motion.boostState = 1, p.yVel = 0, p.xVel = -DashSpeed;
    } else if (held & KeyRight) {
        motion.boostState = 1, p.yVel = 0, p.xVel = DashSpeed;
    } else if (held & KeyDown) {
        motion.boostState = 3, p.xVel = 0, p.yVel = DashSpeed;
    } else {
        motion.boostState = 2, p.xVel = 0, p.yVel = -DashSpeed;
    }
}

// Standing refuels the boost, but only when a boost item is equipped; with neither item the fuel
// is 0, so no air boost can start.
void groundControl(Player& p, const Movement& m, bool control, uint32_t held, uint32_t pressed) {
    motion.boostState = 0;
    motion.boostFuel = (p.equip & (EquipHoverBoost | EquipDashBoost)) ? BoostFuelFull : 0;
    if (control) {
        // Inspecting starts only when Down is the only key held and was just pressed, so Down
        // combined with another key walks instead. The walking keys are ignored on that tick.
        if (pressed == KeyDown && held == KeyDown && !(p.condition & Inspecting) &&
            !(gameMode() & ScriptRunning)) {
            p.condition |= Inspecting;
            p.inspectMark = 1;
        } else {
            if ((held & KeyLeft) && p.xVel > -m.maxRun)
                p.xVel -= m.groundAccel;
            if ((held & KeyRight) && p.xVel < m.maxRun)
                p.xVel += m.groundAccel;
        }
    }
    // Friction also applies while a key is held, so on dry ground the net gain is 85 - 51 = 34 per
    // tick. A speed within friction of zero snaps to 0: -40 becomes 0, while -100 becomes -49.
    if (p.xVel < 0)
        p.xVel = p.xVel > -m.friction ? 0 : p.xVel + m.friction;
    if (p.xVel > 0)
        p.xVel = p.xVel < m.friction ? 0 : p.xVel - m.friction;
}

// There is no friction in the air; only the keys and the boost change xVel here.
void airControl(Player& p, const Movement& m, bool control, uint32_t held) {
    bool jumpHeld = (held & KeyJump) != 0;
    if (control) {
        // Hover takes priority when both boost items are equipped.
        if ((p.equip & (EquipHoverBoost | EquipDashBoost)) && jumpHeld && motion.boostFuel != 0) {
            if (p.equip & EquipHoverBoost) {
                motion.boostState = 1;
                // A fast fall is halved on each hovering tick, for example 1000 becomes 500.
                if (p.yVel > 256)
                    p.yVel >>= 1;
            } else {
                startDash(p, held);
            }
        }
        // With Left and Right both held, the two accelerations cancel and the player ends up
        // facing right.
        if (held & KeyLeft) {
            if (p.xVel > -m.maxRun)
                p.xVel -= m.airAccel;
            face(p, false);
        }
        if (held & KeyRight) {
            if (p.xVel < m.maxRun)
                p.xVel += m.airAccel;
            face(p, true);
        }
    }
    // A dash ending early halves the boosted speed once.
    if ((p.equip & EquipDashBoost) && motion.boostState != 0 && (!jumpHeld || motion.boostFuel == 0)) {
        if (motion.boostState == 1)
            p.xVel >>= 1;
        else if (motion.boostState == 2)
            p.yVel >>= 1;
    }
    // Clearing the state here is what makes the halving above happen only once, on the tick the
    // fuel runs out or Jump is released. A downward dash (state 3) is not halved.
    if (motion.boostFuel == 0 || !jumpHeld)
        motion.boostState = 0;
}

void verticalAcceleration(Player& p, const Movement& m, bool control, uint32_t held, uint32_t pressed) {
    // The boost sound plays on a fresh Jump press and then each time the fuel value is 1, 4, 7 and
    // so on.
    bool boostSound = (pressed & KeyJump) || motion.boostFuel % 3 == 1;
    if ((p.equip & EquipDashBoost) && motion.boostState != 0) {
        if (motion.boostState == 1) {
            // A sideways dash into a wall lifts the player at 256 per tick.
            if (p.hitFlags & (HitWallLeft | HitWallRight))
                p.yVel = -256;
            // The push follows the facing set by the last Left or Right key in airControl.
            if (p.condition & FaceLeft)
                p.xVel -= 32;
            if (p.condition & FaceRight)
                p.xVel += 32;
            if (boostSound)
                playSound(SoundBoostSide);
        } else if (motion.boostState == 2) {
            p.yVel -= 32;
            if (boostSound)
                playSound(SoundBoost);
        } else if (motion.boostState == 3) {
            if (boostSound)
                playSound(SoundBoost);
        }
    } else if ((p.equip & EquipHoverBoost) && motion.boostState != 0 && p.yVel > -2048) {
        p.yVel -= 32;
        if (motion.boostFuel % 3 == 0)
            playSound(SoundBoost);
        if (p.hitFlags & HitCeiling)
            p.yVel = 512;
    } else if (p.yVel < 0 && control && (held & KeyJump)) {
        p.yVel += m.gravityHeld;
    } else {
        p.yVel += m.gravity;
    }
}

// Eight drops around the player; a falling entry throws them up against the
// fall, a fast sideways entry only with their own speed.
void splash(const Player& p, bool falling) {
    for (int i = 0; i < SplashDrops; ++i) {
        int j = randomRange(-8, 8);
        int v = randomRange(-512, 128);
        int h = randomRange(-512, 512);
        // A falling entry subtracts half the fall speed: with yVel 1000 and v -200, a drop leaves
        // at -700.
        int32_t yVel = falling ? v - p.yVel / 2 : v;
        spawnEntity(SplashKind, p.x + j * 512, p.y, h + p.xVel, yVel, 0, nullptr, SplashLayer);
    }
    playSound(SoundSplash);
}

// One splash per entry into water.
void splashOnEntry(const Player& p, bool standing) {
    // Leaving the water rearms the latch for the next entry.
    if (!(p.hitFlags & InWater)) {
        motion.splashLatch = 0;
        return;
    }
    if (motion.splashLatch != 0)
        return;
    // Any airborne entry that is not rising faster than 512 counts as a fall. The latch is set
    // even when no splash plays, so a slow entry stays silent until the player leaves the water.
    if (!standing && p.yVel > -512)
        splash(p, true);
    else if (p.xVel > 512 || p.xVel < -512)
        splash(p, false);
    motion.splashLatch = 1;
}

// The horizontal offset always drifts toward the facing side. The vertical offset returns toward
// zero in steps of 512 and stops within 512 of it, so 1000 becomes 488 and then holds.
void updateLookAhead(Player& p, bool control, uint32_t held) {
    if (facingRight(p))
        motion.lookOffsetX = std::min(motion.lookOffsetX + LookStep, LookLimit);
    else
        motion.lookOffsetX = std::max(motion.lookOffsetX - LookStep, -LookLimit);
    if (control && (held & KeyUp)) {
        motion.lookOffsetY = std::max(motion.lookOffsetY - LookStep, -LookLimit);
    } else if (control && (held & KeyDown)) {
        motion.lookOffsetY = std::min(motion.lookOffsetY + LookStep, LookLimit);
    } else if (motion.lookOffsetY > LookStep) {
        motion.lookOffsetY -= LookStep;
    } else if (motion.lookOffsetY < -LookStep) {
        motion.lookOffsetY += LookStep;
    }
    // Other code reads these targets through playerMotion.
    motion.cameraTargetX = p.x + motion.lookOffsetX;
    motion.cameraTargetY = p.y + motion.lookOffsetY;
}

}  // namespace

PlayerMotion& playerMotion() {
    return motion;
}

void resetPlayerMotion() {
    motion = PlayerMotion();
}

// hitFlags here are the collision results of the last move. standing is read before the jump, so
// the tick of a jump still uses ground control and ground friction.
void Player::step(bool control) {
    if (condition & Hidden)
        return;
    const Movement& m = (hitFlags & InWater) ? Water : Dry;
    const uint32_t held = gameKeys().held;
    const uint32_t pressed = gameKeys().pressed;
    const bool standing = (hitFlags & HitGround) != 0;
    // inspectMark is cleared every tick, so it is 1 only on the tick an inspection starts.
    inspectMark = 0;
    // Losing control ends any boost at once.
    if (!control)
        motion.boostState = 0;

    if (standing)
        groundControl(*this, m, control, held, pressed);
    else
        airControl(*this, m, control, held);

    if (control) {
        if (held & KeyUp)
            condition |= LookUp;
        else
            condition &= ~LookUp;
        if ((held & KeyDown) && !standing)
            condition |= LookDown;
        else
            condition &= ~LookDown;
        if ((pressed & KeyJump) && standing) {
            // Gravity is added later in the same tick: on dry ground with Jump held, -1280 becomes
            // -1248.
            yVel = -m.jumpSpeed;
            playSound(SoundJump);
        }
        // Down is not on this list, so holding it keeps the inspection going.
        if (held & (KeyLeft | KeyUp | KeyRight | KeyJump | KeyAction))
            condition &= ~Inspecting;
    }

    if (motion.boostState != 0 && motion.boostFuel != 0)
        --motion.boostFuel;
    verticalAcceleration(*this, m, control, held, pressed);

    // Walking downhill keeps the player on the slope.
    if (!(control && (pressed & KeyJump)) && standing) {
        // Moving left on a rising-right slope, or right on a falling-right one, pushes the player
        // down at 1024 so it stays on the slope. This is skipped on the tick of a jump.
        if (((hitFlags & OnSlopeRisingRight) && xVel < 0) || ((hitFlags & OnSlopeFallingRight) && xVel > 0))
            yVel = 1024;
    }

    xVel = std::clamp(xVel, -m.maxSpeed, m.maxSpeed);
    yVel = std::clamp(yVel, -m.maxSpeed, m.maxSpeed);

    splashOnEntry(*this, standing);

    updateLookAhead(*this, control, held);

    // x changes only when the speed is larger than friction; y always moves.
    if (xVel > m.friction || xVel < -m.friction)
        x += xVel;
    y += yVel;
}
