// Helpers shared by the unit tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Runs a test inside a fresh temporary folder (the program's working
// directory holds debug.txt and the game data), removed afterwards.
class TempDirTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const { return dir + "/" + name; }

    std::string dir;
    std::string previousDir;
};

// Whole-file helpers.
std::string readFile(const std::string& path);
std::vector<uint8_t> readBytes(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool fileExists(const std::string& path);

// Runs body in a forked child with stdout and stderr captured; for code that
// ends the process (fatal errors). exitCode is -1 when the child was killed.
struct ChildResult {
    int exitCode;
    std::string output;
};
ChildResult runInChild(void (*body)());

// Little-endian builders for binary fixtures.
void putLE16(std::vector<uint8_t>& out, uint32_t value);
void putLE32(std::vector<uint8_t>& out, uint32_t value);

// What the game asked for since the previous call, oldest first, as heard
// through the trace hooks the test entry installs: sound numbers (the last
// 256) and started events (the last 64).
std::vector<int> takePlayedSounds();
std::vector<int> takeStartedEvents();
// Puts the recording hooks back (after a test set hooks of its own).
void installRecordingHooks();
