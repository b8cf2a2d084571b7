// The log file, fatal errors and the game's random numbers.
#pragma once

// Appends "Message: <text>\n" to debug.txt and keeps the text (cut at 255
// characters) as the last message.
void logMessage(const char* text);

// logMessage with printf-style formatting.
void logMessagef(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text of the most recent logMessage call; empty before the first.
const char* lastMessage();

// Appends the bare text to debug.txt (no prefix, no line break), shows
// "Fatal error: <text>" in a message box and exits with code 2.
[[noreturn]] void fatalError(const char* text);

// An integer from a to b inclusive, drawn from rand(); a, without a
// draw, when a is above b.
int randomRange(int a, int b);
