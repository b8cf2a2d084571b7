// Saving the running game into its profile (the game rules' "<SVP").
#pragma once

#include <cstdint>

#include "player/player.h"
#include "runtime/profile.h"

// The profile of a game: the stage, the player's position, life, maximum
// life, weapons, selection and equipment, and the flags, whose appearance
// byte holds the player's costume and whose icon byte the stage's emblem
// (stages 0-15; other stages keep the flags' byte).
ProfileRecord profileOfGame(const Player& player, int32_t stage, const uint8_t* flags);

// Writes the running game to the profile its player was started from
// (Player::profileSlot); false, with the reason in the log, when there is
// no game or profile, or the file cannot be written. A failed save leaves
// the old profile as it was.
bool saveRunningGame();
