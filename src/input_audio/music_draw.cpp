// The music player's last error on the back buffer (the debug overlay's
// music line). Kept apart from music.cpp so that the music operations do not
// pull in the text drawing.
#include <string>

#include "gfx/text.h"
#include "input_audio/music.h"
#include "platform/music_player.h"

void drawMusicError(int x, int y) {
    std::string text = musicPlayerLastError();
    if (!text.empty())
        drawPlainText(text.c_str(), x, y);
}
