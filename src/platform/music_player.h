// The music player: loads an embedded tracker song by resource type and name,
// renders it with libxmp and streams it to Allegro's sound output. It offers
// the calls the music module needs: prepare, load, volume, start at a frame
// position, stop returning the position, release and a last-error text.
//
// Every call may come from any thread; calls are serialised.
#pragma once

#include <cstdint>
#include <string>

// Prepares the player for 16-bit stereo output at sampleRate frames per
// second; false (with a last error) when it cannot.
bool musicPlayerReady(int sampleRate);

// Releases any loaded song and loads the resource of this type and name;
// false (with a last error) when it is missing or not a playable song.
bool musicPlayerLoad(const char* type, const char* name);

// Sets the playing volume, 0.0 (silent) to 1.0 (as recorded).
void musicPlayerSetVolume(float volume);
float musicPlayerVolume();

// Plays the loaded song from `position` frames after its start; at the
// position where it stopped it simply goes on. Does nothing (and sets the
// last error) when no song is loaded or libxmp cannot start it.
void musicPlayerStart(int64_t position);

// Stops playing; returns the position reached in frames (the position
// unchanged when nothing was playing), which musicPlayerStart continues from.
int64_t musicPlayerStop();

// Stops and frees the loaded song.
void musicPlayerReleaseSong();

// Stops, frees the song and shuts the player down.
void musicPlayerRelease();

// Text of the most recent failure; "" when nothing failed since the last
// successful load.
std::string musicPlayerLastError();

bool musicPlayerPlaying();

// Renders the next `frames` frames of the playing song into buffer as
// unsigned 16-bit interleaved stereo, exactly as the sound output receives
// them, and advances the position; silence (0x8000) when nothing plays.
void musicPlayerRender(uint16_t* buffer, int frames);

// Frames per second the player renders at; 0 before musicPlayerReady.
int musicPlayerSampleRate();

// Length of one pass through the loaded song in milliseconds (0 without a
// song); the song starts over when it ends.
int musicPlayerSongLengthMs();
