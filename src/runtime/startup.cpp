// Start-up and shutdown sequences of the process.
#include "runtime/startup.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "editor/debug_menu.h"
#include "editor/editor_frame.h"
#include "editor/stage_table_editor.h"
#include "entity/entity_table.h"
#include "entity/particles.h"
#include "gfx/surfaces.h"
#include "input_audio/input.h"
#include "input_audio/music.h"
#include "input_audio/sound.h"
#include "platform/background_thread.h"
#include "runtime/config.h"
#include "runtime/log.h"
#include "runtime/settings.h"
#include "runtime/timing.h"
#include "script/tsc.h"
#include "stage/stage_table.h"

namespace {

// ctime's text for now; keepNewline leaves its trailing line break.
std::string dateText(bool keepNewline) {
    std::time_t now = std::time(nullptr);
    std::string text = std::ctime(&now);
    if (!keepNewline && !text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

void openDisplay(const Config& config) {
    set_color_depth(config.colorDepth);
    int card = config.fullscreen ? GFX_AUTODETECT : GFX_AUTODETECT_WINDOWED;
    if (set_gfx_mode(card, 1280, 800, 0, 0) != 0) {
        std::string text = std::string("Couldn't open the 1280 x 800 display: ") + allegro_error;
        fatalError(text.c_str());
    }
    set_window_title(QUILL_WINDOW_TITLE);
}

// Focus changes: the music stops while the window is in the background and
// continues where it stopped.
void onSwitchIn() {
    resumeMusic();
}

void onSwitchOut() {
    pauseMusic();
}

}  // namespace

void onCloseButton() {
    closeRequested = 1;
    wakeTimerWaiters();
}
END_OF_FUNCTION(onCloseButton)

int startUp() {
    replaceBackgroundThread();
    // Without a system driver (no display to connect to) nothing else works.
    if (allegro_init() != 0) {
        std::string reason = allegro_error[0] ? allegro_error : "no display could be opened";
        fatalError(("Couldn't start Allegro: " + reason).c_str());
    }
    if (install_keyboard() != 0)
        fatalError((std::string("Couldn't install the keyboard: ") + allegro_error).c_str());
    installTimers();
    logMessage(("Init Success: " + dateText(false)).c_str());

    Config config = readConfig("velmora.cfg");
    loadSettings(SettingsFileName);
    openDisplay(config);

    set_close_button_callback(onCloseButton);
    set_display_switch_callback(SWITCH_IN, onSwitchIn);
    set_display_switch_callback(SWITCH_OUT, onSwitchOut);

    // The loading screen, back buffer, font and every start-up image.
    loadSurfaces();

    // The music player is prepared before the sound driver exists.
    initMusic(config.musicVolume);
    install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);
    loadSoundEffects();

    loadStageTable();
    loadEntityTable(entityLimitPerList(config));
    createParticlePool(config.particleCount);
    loadCommonScripts();

    std::srand(static_cast<unsigned>(std::time(nullptr)));
    install_mouse();
    initGameInput();
    initEditors();
    initDebugMenu();
    colourStageTableDialog();
    return 1;
}

void shutDown() {
    shutdownMusic();
    releaseSurfaces();
    logMessage(("Execution finished: " + dateText(true)).c_str());
    allegro_exit();
}
