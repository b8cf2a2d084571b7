// The player record: construction and the camera hook.
#include "player/player.h"

#include "script/flags.h"

namespace {

// The player setCurrentPlayer last stored; it is not owned here and stays null until set.
Player* runningPlayer = nullptr;

// There are 8192 units per tile, so the body is 5120 units wide and one tile tall.
const int32_t BodyHalfWidth = 2560;
const int32_t BodyHalfHeight = 4096;

void setBody(Player& p) {
    p.condition = Present;
    p.hitLeft = BodyHalfWidth;
    p.hitTop = BodyHalfHeight;
    p.hitRight = BodyHalfWidth;
    p.hitBottom = BodyHalfHeight;
}

}  // namespace

Player::Player() {
    // Tile coordinates times 8192: tile (27, 10) gives (221184, 81920).
    x = 27 * 8192;
    y = 10 * 8192;
    life = 7;
    maxLife = 7;
    setBody(*this);
}

Player::Player(const ProfileRecord& profile) {
    x = profile.x;
    y = profile.y;
    maxLife = int16_t(profile.maxLife);
    life = profile.life;
    setBody(*this);
    // The appearance is taken only when the flags reach that byte; otherwise it stays 0.
    if (profile.flags.size() > ProfileAppearanceByte)
        appearance = int8_t(profile.flags[ProfileAppearanceByte]);
    equip = profile.equip;
    for (int i = 0; i < 8; ++i)
        weapons[i] = profile.weapons[i];
    currentWeapon = profile.currentWeapon;
    // Shorter flag data is not loaded at all.
    if (profile.flags.size() >= FlagBytes)
        loadFlags(profile.flags.data());
}

// The camera is given the addresses of playerMotion's target fields, so it follows whatever is
// written there later.
void Player::focusCamera(int32_t wait) {
    PlayerMotion& motion = playerMotion();
    setCameraTarget(&motion.cameraTargetX, &motion.cameraTargetY, wait);
}

Player* currentPlayer() {
    return runningPlayer;
}

void setCurrentPlayer(Player* player) {
    runningPlayer = player;
}
