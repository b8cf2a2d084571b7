// Fuzz target for profiles: every input is a profile file read by the game
// and drawn on the title screen's profile panel, then written and read back
// through the profile tool's byte form. Short, long and garbage files must
// neither crash nor read past a sheet.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "gfx/surfaces.h"
#include "runtime/profile.h"
#include "runtime/title_screen.h"

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

// The input goes through a real file, in memory-backed /dev/shm where there
// is one: a file on disk for each run makes the run many times slower.
std::string profilePath() {
    static const std::string path =
        std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/quill-fuzz-profile-" +
        std::to_string(getpid()) + ".dat";
    return path;
}

// Allegro without a display and small sheets of the real sizes, made once.
void setUpOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    check(install_allegro(SYSTEM_NONE, &errno, atexit) == 0);
    set_color_depth(24);
    setBackBuffer(create_bitmap(1280, 800));
    const struct {
        SurfaceId id;
        int w, h;
    } sheets[] = {{SurfaceTitle, 640, 480},
                  {SurfaceTextBox, 488, 320},
                  {SurfaceMyChar, 256, 256},
                  {SurfaceArmsImage, 256, 68}};
    for (const auto& s : sheets) {
        BITMAP* b = create_bitmap(s.w, s.h);
        clear_to_color(b, makecol(40, 80, 120));
        setSurface(s.id, b);
    }
}


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    setUpOnce();
    std::FILE* f = std::fopen(profilePath().c_str(), "wb");
    if (f == nullptr)
        return 0;
    if (size > 0)
        std::fwrite(data, 1, size, f);
    std::fclose(f);

    TitleScreen title;
    title.profileIndex = int32_t(size % 3);
    readProfile(title.profiles[title.profileIndex], profilePath().c_str());
    std::remove(profilePath().c_str());
    const ProfileRecord& read = title.profiles[title.profileIndex];
    check(read.present == 1 && read.flags.size() == 1000);
    check(read.blockA.size() == 32 && read.blockB.size() == 16);
    drawProfilePanel(title);

    // The byte form holds what was read; read again, it gives the same bytes.
    std::vector<uint8_t> bytes = profileToBytes(read);
    check(bytes.size() == ProfileFileSize);
    ProfileRecord again;
    profileFromBytes(again, bytes.data(), bytes.size());
    check(profileToBytes(again) == bytes);
    check(again.flags == read.flags && again.stage == read.stage && again.maxLife == read.maxLife);
    return 0;
}
