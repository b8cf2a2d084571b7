// The player against the map's collision layer: solid blocks, ceiling and
// floor slopes, and water, on the four tiles around the player.
#include <algorithm>

#include "input_audio/input.h"
#include "input_audio/sound.h"
#include "player/player.h"
#include "stage/stage_map.h"

namespace {

const int32_t Half = 4096;        // half a tile
const int32_t Quarter = 2048;
const int32_t SideReach = 2560;   // horizontal reach of floor and ceiling tests
const int32_t WallSpeedCap = 384;
// Positions are held within this distance of the origin while the tiles
// are tested: it lies far beyond every map (65535 tiles are below 2^29
// units), and no sum of a tile's position and a reach can overflow there.
const int32_t WorldLimit = 1 << 30;

enum Sound { SoundBump = 42, SoundLand = 74 };

struct Tile {
    int32_t cx, cy;  // centre in world units
};

bool isSolid(int a) {
    return a == 0x41 || a == 0x43 || a == 0x46 || a == 0x49 || a == 0x4E;
}

uint32_t solidTest(Player& p, Tile t, uint32_t held) {
    const int32_t w = p.hitRight, top = p.hitTop, bottom = p.hitBottom;
    uint32_t result = 0;
    if (p.y - top < t.cy + Quarter && p.y + bottom > t.cy - Quarter && p.x - w < t.cx + Half &&
        p.x - w > t.cx) {
        p.x = t.cx + Half + w;
        if (p.xVel < -WallSpeedCap)
            p.xVel = -WallSpeedCap;
        if ((held & KeyLeft) && p.xVel <= 0)
            p.xVel = 0;
        result |= HitWallLeft;
    }
    if (p.y - top < t.cy + Quarter && p.y + bottom > t.cy - Quarter && p.x + w > t.cx - Half &&
        p.x + w < t.cx) {
        p.x = t.cx - Half - w;
        if (p.xVel > WallSpeedCap)
            p.xVel = WallSpeedCap;
        if ((held & KeyRight) && p.xVel >= 0)
            p.xVel = 0;
        result |= HitWallRight;
    }
    if (p.x - w < t.cx + SideReach && p.x + w > t.cx - SideReach && p.y - top < t.cy + Half &&
        p.y - top > t.cy) {
        p.y = t.cy + Half + top;
        if (!(p.condition & Hidden) && p.yVel <= -512)
            playSound(SoundBump);
        if (p.yVel <= 0)
            p.yVel = 0;
        result |= HitCeiling;
    }
    if (p.x - w < t.cx + SideReach && p.x + w > t.cx - SideReach && p.y + bottom > t.cy - Half &&
        p.y + bottom < t.cy) {
        p.y = t.cy - Half - bottom;
        if (p.yVel > 1024)
            playSound(SoundLand);
        if (p.yVel > 0)
            p.yVel = 0;
        result |= HitGround;
    }
    return result;
}

uint32_t ceilingSlopeTest(Player& p, Tile t, int shape) {
    if (p.x < t.cx - Half || p.x > t.cx + Half)
        return 0;
    // d: distance from x to the edge where the line is highest.
    int32_t d = shape <= 1 ? t.cx + Half - p.x : p.x - (t.cx - Half);
    int32_t drop = (shape == 0 || shape == 3) ? (8192 + d) / 2 : d / 2;
    int32_t line = t.cy - Half + drop;
    if (p.y - p.hitTop >= line)
        return 0;
    p.y = line + p.hitTop;
    if (!(p.condition & Hidden) && p.yVel <= -512)
        playSound(SoundBump);
    if (p.yVel < 0)
        p.yVel = 0;
    return shape <= 1 ? HitCeilSlopeDownLeft : HitCeilSlopeDownRight;
}

uint32_t floorSlopeTest(Player& p, Tile t, int shape) {
    const bool risingRight = shape >= 6;
    // Moving up, the slope only catches a player running into its rising side.
    if (p.yVel < 0 && !(risingRight ? p.xVel > 64 : p.xVel < -64))
        return 0;
    if (p.x < t.cx - Half || p.x > t.cx + Half)
        return 0;
    int32_t surface;
    switch (shape) {
    case 4: surface = t.cy - Quarter + ((p.x - t.cx) >> 1); break;
    case 5: surface = t.cy + Quarter + ((p.x - t.cx) >> 1); break;
    case 6: surface = t.cy + Quarter + ((t.cx - p.x) >> 1); break;
    default: surface = t.cy - Quarter + ((t.cx - p.x) >> 1); break;
    }
    if (surface < t.cy - Half)
        surface = t.cy - Half;
    const uint32_t flag = risingRight ? OnSlopeRisingRight : OnSlopeFallingRight;
    int32_t foot = p.y + p.hitBottom;
    if (foot < surface || foot >= surface + SideReach)
        return flag;
    p.y = surface - p.hitBottom;
    if (p.equip & EquipHoverBoost) {
        // The hover boost makes the player slide downhill.
        p.x += risingRight ? -11 : 11;
        p.y += 6;
        p.xVel += risingRight ? -10 : 10;
    }
    if (p.xVel < -767)
        p.xVel = -767;
    if (p.xVel > 767)
        p.xVel = 767;
    if (p.yVel > 1024)
        playSound(SoundLand);
    if (p.yVel > 0)
        p.yVel = 0;
    return flag | HitGround;
}

uint32_t waterTest(const Player& p, Tile t) {
    const int32_t w = p.hitRight;
    if (p.x - w < t.cx + SideReach && p.x + w > t.cx - SideReach && p.y - p.hitTop < t.cy + SideReach &&
        p.y + p.hitBottom > t.cy)
        return InWater;
    return 0;
}

uint32_t slopeTest(Player& p, Tile t, int attribute) {
    int shape = attribute & 7;
    return shape < 4 ? ceilingSlopeTest(p, t, shape) : floorSlopeTest(p, t, shape);
}

uint32_t tileTests(Player& p, Tile t, int attribute, uint32_t held) {
    if (isSolid(attribute))
        return solidTest(p, t, held);
    if (attribute >= 0x50 && attribute <= 0x5F)
        return slopeTest(p, t, attribute);
    if (attribute == AttributeWater || attribute == AttributeWaterAnimated)
        return waterTest(p, t);
    if (attribute >= 0x70 && attribute <= 0x7F) {
        uint32_t result = slopeTest(p, t, attribute);
        return result | waterTest(p, t);
    }
    return 0;
}

}  // namespace

bool Player::bodyOverlapsSolidTile(int32_t atX, int32_t atY) const {
    // Tile n covers n x 8192 - Half up to n x 8192 + Half; the body's right
    // and bottom edges are exclusive.
    auto tileOf = [](int64_t unit) {
        return int(std::clamp<int64_t>((unit + Half) >> 13, -WorldLimit, WorldLimit));
    };
    const int left = tileOf(int64_t(atX) - hitRight), right = tileOf(int64_t(atX) + hitRight - 1);
    const int top = tileOf(int64_t(atY) - hitTop), bottom = tileOf(int64_t(atY) + hitBottom - 1);
    for (int row = top; row <= bottom; ++row)
        for (int col = left; col <= right; ++col)
            if (isSolid(attributeAt(col, row)))
                return true;
    return false;
}

void Player::collideWithMap() {
    hitFlags = 0;
    x = std::clamp(x, -WorldLimit, WorldLimit);
    y = std::clamp(y, -WorldLimit, WorldLimit);
    const int32_t tx = x >> 13, ty = y >> 13;
    const int offsets[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const uint32_t held = gameKeys().held;
    for (const auto& o : offsets) {
        int col = tx + o[0], row = ty + o[1];
        Tile t = {col * 8192, row * 8192};
        hitFlags |= tileTests(*this, t, attributeAt(col, row), held);
    }
}
