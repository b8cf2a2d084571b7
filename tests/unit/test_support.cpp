/*
 * Support for the unit tests. TempDirTest moves each test into a fresh folder made by mkdtemp and,
 * afterwards, returns to the previous directory and removes the folder. The file helpers read and
 * write whole files in binary mode. runInChild forks so that code which ends the process can be
 * observed, capturing its output in a temporary file. The recording hooks store played sounds and
 * started events in bounded deques that the take functions drain.
 */
#include "test_support.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "runtime/trace_hooks.h"

void TempDirTest::SetUp() {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // The previous directory is saved before chdir so that TearDown can return to it.
    previousDir = cwd;
    char pattern[] = "/tmp/quill-unit.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    ASSERT_EQ(chdir(dir.c_str()), 0);
}

void TempDirTest::TearDown() {
    // If SetUp failed before setting a path, it stays empty and is skipped.
    if (!previousDir.empty()) {
        EXPECT_EQ(chdir(previousDir.c_str()), 0);
    }
    if (!dir.empty()) {
        EXPECT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
    }
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A file that can't be opened yields an empty string.
    out << in.rdbuf();
    return out.str();
}

std::vector<uint8_t> readBytes(const std::string& path) {
    std::string s = readFile(path);
    return std::vector<uint8_t>(s.begin(), s.end());
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    writeFile(path, std::string(bytes.begin(), bytes.end()));
}

bool fileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

void putLE16(std::vector<uint8_t>& out, uint32_t value) {
    // The low byte goes first.
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void putLE32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

ChildResult runInChild(void (*body)()) {
    char outPath[] = "/tmp/quill-child.XXXXXX";
    int fd = mkstemp(outPath);
    // Buffers are flushed before fork so that output still pending in the parent isn't written a
    // second time by the child.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid == 0) {
        // The child's stdout and stderr both go to the temporary file, which the parent reads
        // after waitpid.
        dup2(fd, 1);
        dup2(fd, 2);
        body();
        std::fflush(stdout);
        // _exit doesn't flush stdio, so the child flushes stdout itself just before.
        _exit(0);
    }
    close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
    // If the child was killed by a signal rather than exiting, exitCode is -1.
    ChildResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(outPath)};
    unlink(outPath);
    return result;
}

namespace {

struct Heard {
    std::deque<int> sounds;
    std::deque<int> events;
};

Heard heard;

void keep(std::deque<int>& record, int value, size_t capacity) {
    // Once the deque is full, the oldest value is dropped, so only the latest capacity values
    // remain.
    if (record.size() == capacity)
        record.pop_front();
    record.push_back(value);
}

std::vector<int> drain(std::deque<int>& record) {
    std::vector<int> values(record.begin(), record.end());
    record.clear();
    return values;
}

}  // namespace

void installRecordingHooks() {
    TraceHooks hooks;
    hooks.soundPlayed = [](int32_t n) { keep(heard.sounds, n, 256); };
    // At most 256 sounds and 64 events are kept between drains.
    hooks.eventStarted = [](int32_t n) { keep(heard.events, n, 64); };
    setTraceHooks(hooks);
}

std::vector<int> takePlayedSounds() {
    return drain(heard.sounds);
}

std::vector<int> takeStartedEvents() {
    return drain(heard.events);
}
