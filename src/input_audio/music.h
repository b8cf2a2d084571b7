// Music: the song-name table, the song number, starting songs, pausing and
// resuming on focus changes, and the player's last error on screen.
#pragma once

#include <cstdint>

enum SongNumber : int32_t {
    SongVanilla = 0,
    SongNine = 1,
    SongSteel = 2,
    SongMimi = 3,
    SongCount = 4,
};

// Resource name of song n (0-3), null outside the table.
const char* songName(int32_t n);

// Prepares the player, loads "MIMI" without starting it and sets the volume
// from the configured 0-100 value (anything else counts as 100).
void initMusic(int32_t volume);

// Selects the song playSong loads: 0 above 3, 2 below 0, else n.
void setSong(int32_t n);
int32_t songNumber();

// Stops and releases the current song, then loads and starts the selected
// one from its beginning. A song that cannot be loaded leaves silence and
// its error text.
void playSong();

// Stops the song and remembers where (the window lost the focus).
void pauseMusic();
// Continues the song from where pauseMusic stopped it; nothing when the
// music is not paused.
void resumeMusic();

// Stops the song, releases it and shuts the player down.
void shutdownMusic();

// Draws the player's last error text on the back buffer; nothing when empty.
void drawMusicError(int x, int y);

// The volume initMusic derives from the configured value: value / 100 for
// 0-100, 1.0 for anything else.
float musicVolumeFor(int32_t configured);
