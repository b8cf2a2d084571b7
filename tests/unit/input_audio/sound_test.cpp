// Sound effects: loading the protected datafile, the sample table and the
// bounds of playSound.
#include <allegro.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "input_audio/sound.h"
#include "test_support.h"

namespace {

// The arguments of one call to the sample player, recorded instead of played.
struct PlayCall {
    const SAMPLE* sample;
    int volume, pan, frequency, loop;
};
std::vector<PlayCall> playCalls;

// Installed as the sample player in SetUp; each call is kept in playCalls so tests can check which
// sample played and how.
int recordPlay(const SAMPLE* sample, int volume, int pan, int frequency, int loop) {
    playCalls.push_back({sample, volume, pan, frequency, loop});
    return 0;
}

// Writes a datafile whose object i is an 8-bit sample of i + 1 frames, with
// a plain data object at index `dataObjectAt` (-1 for none).
void writeBank(const char* path, int objects, const char* password, int dataObjectAt = -1) {
    // The password is set only around the open and cleared right after, so it does not stay set
    // for the test's later packfile calls.
    packfile_password(password);
    PACKFILE* f = pack_fopen(path, F_WRITE_PACKED);
    packfile_password(nullptr);
    ASSERT_NE(f, nullptr);
    // The header is the datafile magic followed by the object count.
    pack_mputl(DAT_MAGIC, f);
    pack_mputl(objects, f);
    for (int i = 0; i < objects; ++i) {
        if (i == dataObjectAt) {
            // A data object: its type, its 4-byte size twice, then four bytes of payload.
            pack_mputl(DAT_DATA, f);
            pack_mputl(4, f);
            pack_mputl(4, f);
            pack_mputl(0x12345678, f);
            continue;
        }
        pack_mputl(DAT_SAMPLE, f);
        // The object size is 8 header bytes (bits, frequency, length) plus i + 1 data bytes, so
        // object 0 is 9 bytes and object 78 is 87.
        pack_mputl(8 + i + 1, f);
        pack_mputl(8 + i + 1, f);
        pack_mputw(8, f);
        pack_mputw(22050, f);
        pack_mputl(i + 1, f);
        // Unsigned 8-bit sample bytes 128 + j % 64, for j from 0 to i.
        for (int j = 0; j <= i; ++j)
            pack_putc(128 + j % 64, f);
    }
    ASSERT_EQ(pack_fclose(f), 0);
}

class SoundTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // The tests write the bank to SFX/soundData3.dat, so the directory must exist first.
        mkdir("SFX", 0755);
        playCalls.clear();
        // playSound's calls reach recordPlay rather than a sound device.
        setSamplePlayer(recordPlay);
    }
    void TearDown() override {
        setSamplePlayer(nullptr);
        TempDirTest::TearDown();
    }
};

}  // namespace

TEST_F(SoundTest, fullBankFillsAllSamplesInOrder) {
    writeBank("SFX/soundData3.dat", 79, QUILL_PACKFILE_PASSWORD);
    loadSoundEffects();
    for (int n = 0; n < 79; ++n) {
        ASSERT_NE(soundSample(n), nullptr) << n;
        // Sample n has n + 1 frames, so each length shows the objects filled the slots in order.
        EXPECT_EQ(soundSample(n)->len, unsigned(n + 1)) << n;
    }
}

TEST_F(SoundTest, playSoundStartsSampleOnceAtFullVolumeCentred) {
    writeBank("SFX/soundData3.dat", 79, QUILL_PACKFILE_PASSWORD);
    loadSoundEffects();
    playSound(78);
    playSound(0);
    ASSERT_EQ(playCalls.size(), 2u);
    EXPECT_EQ(playCalls[0].sample, soundSample(78));
    // In Allegro's play_sample terms, 255 is full volume, pan 127 sits mid-range of 0 to 255,
    // frequency 1000 is the sample's own pitch, and loop 0 plays it once.
    EXPECT_EQ(playCalls[0].volume, 255);
    EXPECT_EQ(playCalls[0].pan, 127);
    EXPECT_EQ(playCalls[0].frequency, 1000);
    EXPECT_EQ(playCalls[0].loop, 0);
    EXPECT_EQ(playCalls[1].sample, soundSample(0));
}

TEST_F(SoundTest, numbersOutsideTheTableDoNothing) {
    writeBank("SFX/soundData3.dat", 79, QUILL_PACKFILE_PASSWORD);
    loadSoundEffects();
    // -2147483647 - 1 is the smallest int, written this way because 2147483648 does not fit an
    // int.
    for (int n : {-1, 79, 80, -2147483647 - 1, 2147483647})
        playSound(n);
    EXPECT_TRUE(playCalls.empty());
    EXPECT_EQ(soundSample(79), nullptr);
    EXPECT_EQ(soundSample(-1), nullptr);
}

TEST_F(SoundTest, shortBankLeavesTheRestSilentAndSkipsNonSamples) {
    // Six objects, with object 2 a data object: slots 0, 1, 3, 4 and 5 get samples, while slot 2
    // stays null, as do slots 6 to 78.
    writeBank("SFX/soundData3.dat", 6, QUILL_PACKFILE_PASSWORD, 2);
    loadSoundEffects();
    EXPECT_NE(soundSample(0), nullptr);
    EXPECT_NE(soundSample(5), nullptr);
    EXPECT_EQ(soundSample(2), nullptr);
    for (int n = 6; n < 79; ++n)
        EXPECT_EQ(soundSample(n), nullptr) << n;
    // Empty slots and slots past the short bank play nothing.
    playSound(2);
    playSound(6);
    playSound(78);
    EXPECT_TRUE(playCalls.empty());
    playSound(5);
    EXPECT_EQ(playCalls.size(), 1u);
}

TEST_F(SoundTest, passwordIsClearedAfterLoading) {
    // A packed file written without a password before the bank is loaded
    // must read back intact afterwards.
    PACKFILE* plain = pack_fopen("plain.dat", F_WRITE_PACKED);
    ASSERT_NE(plain, nullptr);
    // Written before the bank is loaded; if loading left the password set, reading it back would
    // not give this text.
    pack_fputs("harbour lights\n", plain);
    pack_fclose(plain);
    writeBank("SFX/soundData3.dat", 79, QUILL_PACKFILE_PASSWORD);
    loadSoundEffects();
    PACKFILE* in = pack_fopen("plain.dat", F_READ_PACKED);
    ASSERT_NE(in, nullptr);
    char line[32] = {};
    pack_fgets(line, sizeof line, in);
    pack_fclose(in);
    EXPECT_STREQ(line, "harbour lights");
}

namespace {

// runInChild is given a function with no arguments, so each case reaches loadPreparedBank through
// these two globals.
const char* bankPassword = nullptr;
bool writeBankFirst = true;

void loadPreparedBank() {
    if (writeBankFirst)
        writeBank("SFX/soundData3.dat", 79, bankPassword);
    loadSoundEffects();
}

}  // namespace

TEST_F(SoundTest, unreadableBankIsFatal) {
    struct Case {
        const char* what;
        bool present;
        const char* password;
    };
    const Case cases[] = {
        {"missing file", false, nullptr},
        {"written without a password", true, nullptr},
        {"written with another password", true, "not_the_one"},
    };
    for (const Case& c : cases) {
        // Both files are removed before each case, so neither the log nor the bank of the case
        // before is seen.
        std::remove("debug.txt");
        std::remove("SFX/soundData3.dat");
        writeBankFirst = c.present;
        bankPassword = c.password;
        ChildResult child = runInChild(loadPreparedBank);
        // A failed load ends the child with code 2, prints the fatal message and writes it to
        // debug.txt.
        EXPECT_EQ(child.exitCode, 2) << c.what;
        EXPECT_NE(child.output.find("Fatal error: Failed to load sound effects"), std::string::npos)
            << c.what << ": " << child.output;
        EXPECT_EQ(readFile("debug.txt"), "Failed to load sound effects") << c.what;
    }
}

TEST(SoundBank, committedBankHoldsSeventyNineShortSoftSamples) {
    // The committed bank uses the same password, which is cleared right after the load.
    packfile_password(QUILL_PACKFILE_PASSWORD);
    DATAFILE* bank = load_datafile(QUILL_SOURCE_DIR "/game/SFX/soundData3.dat");
    packfile_password(nullptr);
    ASSERT_NE(bank, nullptr) << "game/SFX/soundData3.dat";
    int count = 0;
    for (; bank[count].type != DAT_END; ++count) {
        ASSERT_EQ(bank[count].type, DAT_SAMPLE) << count;
        const SAMPLE* s = static_cast<const SAMPLE*>(bank[count].dat);
        EXPECT_EQ(s->freq, 22050) << count;
        EXPECT_GT(s->len, 0u) << count;
        // 22050 frames is one second at the expected rate.
        EXPECT_LT(s->len, 22050u) << count << " lasts a second or more";
        ASSERT_EQ(s->bits, 16) << count;
        int peak = 0;
        // Allegro's 16-bit samples are unsigned around 32768, so the peak is the largest distance
        // from it, and 16384 is half of full scale.
        for (unsigned long i = 0; i < s->len; ++i)
            peak = std::max(peak, std::abs(int(static_cast<const uint16_t*>(s->data)[i]) - 32768));
        EXPECT_LT(peak, 16384) << count << " peaks above half of full scale";
        // Names run from SFX00 to SFX78: count 7 gives SFX07, and count 42 gives SFX42.
        EXPECT_STREQ(get_datafile_property(&bank[count], DAT_NAME),
                     ("SFX" + std::string(count < 10 ? "0" : "") + std::to_string(count)).c_str());
    }
    EXPECT_EQ(count, 79);
    unload_datafile(bank);
}
