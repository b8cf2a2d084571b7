// quill-check: reads everything the program would read from a game folder and
// reports every problem at once, one per line as "path:line: message" (line
// 0 in binary files). Exit code 1 when anything was found, 0 when clean, 2
// on bad usage.
#include <allegro.h>
#include <loadpng.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "game_check.h"

void CheckReport::add(const std::string& rel, int line, const std::string& message) {
    addLine(path(rel) + ":" + std::to_string(line) + ": " + message);
}

void CheckReport::addLine(const std::string& placed) {
    if (seen.insert(placed).second)
        lines.push_back(placed);
}

bool imageSize(const std::string& path, int& width, int& height) {
    BITMAP* image = load_png(path.c_str(), nullptr);
    if (image == nullptr)
        return false;
    width = image->w;
    height = image->h;
    destroy_bitmap(image);
    return true;
}

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fputs("usage: quill-check [GAME_DIR]\n", stderr);
        return 2;
    }
    CheckReport report;
    report.gameDir = argc == 2 ? argv[1] : "game";
    while (report.gameDir.size() > 1 && report.gameDir.back() == '/')
        report.gameDir.pop_back();
    struct stat info;
    if (stat(report.gameDir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        std::fprintf(stderr, "quill-check: %s is not a folder\n", report.gameDir.c_str());
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 2;
    set_color_depth(24);
    register_png_file_type();

    GameTables tables;
    checkStages(report, tables);
    checkEntityTable(report, tables);
    checkEntityInfo(report, tables);
    checkProfiles(report, tables);
    for (const std::string& line : report.lines)
        std::printf("%s\n", line.c_str());
    std::fprintf(stderr, "quill-check: %zu problem(s) in %s\n", report.lines.size(),
                 report.gameDir.c_str());
    return report.lines.empty() ? 0 : 1;
}
