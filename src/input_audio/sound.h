// Sound effects: numbered samples played by the game.
#pragma once

#include <vector>

// Plays sound effect n.
void playSound(int n);
// The sound numbers played since the previous call, oldest first.
std::vector<int> takePlayedSounds();
