// Saving the running game: the live player, stage and flags into a profile
// record, written by the profile writer.
#include "runtime/game_save.h"


#include "runtime/log.h"
#include "script/flags.h"
#include "stage/stage_table.h"

namespace {

// The profile panel has one emblem per stage of the story.
const int32_t EmblemCount = 16;

}  // namespace

ProfileRecord profileOfGame(const Player& player, int32_t stage, const uint8_t* flags) {
    ProfileRecord record;
    record.present = 1;
    record.stage = stage;
    record.x = player.x;
    record.y = player.y;
    record.maxLife = player.maxLife;
    record.life = player.life;
    record.currentWeapon = player.currentWeapon;
    record.equip = player.equip;
    for (int i = 0; i < 8; ++i)
        record.weapons[i] = player.weapons[i];
    record.flags.assign(flags, flags + FlagBytes);
    record.flags[ProfileAppearanceByte] = uint8_t(int8_t(player.appearance));
    if (stage >= 0 && stage < EmblemCount)
        record.flags[ProfileIconByte] = uint8_t(stage);
    return record;
}

bool saveRunningGame() {
    const Player* player = currentPlayer();
    if (player == nullptr) {
        logMessage("Save failed: no game is running");
        return false;
    }
    const char* path = profilePath(player->profileSlot);
    if (path == nullptr) {
        logMessagef("Save failed: the game has no profile (slot %d)", int(player->profileSlot));
        return false;
    }
    ProfileRecord record = profileOfGame(*player, currentStage(), flagBytes());
    if (!writeProfile(record, path)) {
        logMessagef("Save failed: %s could not be written; the old profile is kept", path);
        return false;
    }
    logMessagef("Saved the game to %s", path);
    return true;
}
