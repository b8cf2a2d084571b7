// Sound effects: the 79 samples of the password-protected datafile
// "SFX/soundData3.dat", played by number.
#pragma once

#include <cstdint>

struct SAMPLE;

const int32_t SoundCount = 79;

// Loads the datafile with the packfile password set and fills the sample
// table from its first 79 objects; fatal "Failed to load sound effects" when
// it cannot be loaded. The password is cleared again afterwards.
void loadSoundEffects();

// Starts sample n once at full volume, centred, at its recorded rate; numbers
// outside 0-78 and numbers without a sample do nothing.
void playSound(int32_t n);

// The sample of number n, or null (outside 0-78, or none loaded for it).
const SAMPLE* soundSample(int32_t n);

// The sample-starting call (Allegro's play_sample); tests replace it to see
// the calls.
using SamplePlayer = int (*)(const SAMPLE* sample, int volume, int pan, int frequency, int loop);
void setSamplePlayer(SamplePlayer player);
