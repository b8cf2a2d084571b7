// The log file "debug.txt", fatal errors and random numbers.
//
// Every entry is written with its own open/write/close so that it is on disk
// as soon as the call returns, even if the program dies right after.
#include "runtime/log.h"

#include <allegro.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const LogPath = "debug.txt";
char lastMessageText[256];

}  // namespace

void logMessage(const char* text) {
    std::snprintf(lastMessageText, sizeof lastMessageText, "%s", text);
    FILE* file = std::fopen(LogPath, "a");
    if (!file)
        return;
    std::fprintf(file, "Message: %s\n", text);
    std::fclose(file);
}

void logMessagef(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    logMessage(text);
}

const char* lastMessage() {
    return lastMessageText;
}

void fatalError(const char* text) {
    if (FILE* file = std::fopen(LogPath, "a")) {
        std::fprintf(file, "%s", text);
        std::fclose(file);
    }
    char shown[128];
    std::snprintf(shown, sizeof shown, "Fatal error: %s", text);
    allegro_message("%s", shown);
    std::exit(2);
}

int randomRange(int a, int b) {
    // An empty range (a above b) gives its lower end and draws nothing.
    if (a > b)
        return a;
    return a + std::rand() % (b - a + 1);
}
