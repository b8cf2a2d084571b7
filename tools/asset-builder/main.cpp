// asset-builder: makes every start-up picture, sheet and the fallback font of
// the game from the editable sources in assets/, or checks that the files in
// the game folder still equal what the sources make.
//
//   asset-builder <assets-dir> <game-dir>          write the files
//   asset-builder --check <assets-dir> <game-dir>  rebuild into a temporary
//                                                  folder and compare
#include <allegro.h>
#include <loadpng.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ftw.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "art.h"
#include "text_art.h"

namespace {

// Creates every folder above the file in path, one prefix per '/', so "out/a/b.png" makes "out"
// and then "out/a". The search starts at index 1 so the leading '/' of an absolute path never
// gives an empty name. When mkdir fails because a folder already exists, the failure is ignored.
void makeParents(const std::string& path) {
    for (size_t p = path.find('/', 1); p != std::string::npos; p = path.find('/', p + 1))
        mkdir(path.substr(0, p).c_str(), 0755);
}

// Copies the canvas pixel by pixel into a new 24-bit Allegro bitmap, whatever the colour depth set
// elsewhere; the caller owns the result and must destroy it.
BITMAP* toBitmap(const Canvas& c) {
    BITMAP* bmp = create_bitmap_ex(24, c.w, c.h);
    if (!bmp)
        throw std::runtime_error("out of memory");
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            Rgb p = c.get(x, y);
            putpixel(bmp, x, y, makecol24(p.r, p.g, p.b));
        }
    return bmp;
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // The stream state is tested only after the write, so an open failure and a short write end in
    // the same exception.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// Writes one output under root, which is the game folder or, while checking, the temporary folder.
// Byte outputs are written as they come; an image comes from o.image or, when that is absent, from
// sheetCanvas for the path.
void writeOutput(const BuildContext& ctx, const ArtOutput& o, const std::string& root) {
    std::string path = root + "/" + o.path;
    makeParents(path);
    if (o.format == OutputFormat::Bytes) {
        writeBytes(path, o.bytes(ctx));
        return;
    }
    Canvas c = o.image ? o.image(ctx) : sheetCanvas(ctx, o.path);
    auto sheet = ctx.lib.sheets.find(o.path);
    std::string error;
    // An image output whose path also names a sheet in the library gets that sheet's placements
    // drawn over the generated picture. A failed placement aborts the build with drawSheet's
    // message, which names the sheet.
    if (o.image && sheet != ctx.lib.sheets.end() && !drawSheet(c, ctx.lib, sheet->second, error))
        throw std::runtime_error(error);
    BITMAP* bmp = toBitmap(c);
    // Formats other than Png go through save_bitmap, which picks the file type from the path's
    // extension. The bitmap is destroyed before rc is tested, so a failed save does not leak it.
    int rc = o.format == OutputFormat::Png ? save_png(path.c_str(), bmp, nullptr)
                                           : save_bitmap(path.c_str(), bmp, nullptr);
    destroy_bitmap(bmp);
    if (rc != 0)
        throw std::runtime_error("cannot write " + path);
}

// ok only reports whether the file opened; a file that did not open gives an empty vector.
std::vector<uint8_t> readAll(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = bool(in);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Empty when the two PNGs hold the same pixels, else what differs.
std::string comparePng(const std::string& built, const std::string& committed) {
    BITMAP* a = load_png(built.c_str(), nullptr);
    BITMAP* b = load_png(committed.c_str(), nullptr);
    std::string diff;
    // The committed file is tested first, so a missing game file is reported as missing even if
    // the built one failed too. Once diff is set the pixel loop never starts, so a and b are read
    // only when both loaded with equal sizes.
    if (!b)
        diff = "missing or unreadable";
    else if (!a || a->w != b->w || a->h != b->h)
        diff = "size differs";
    for (int y = 0; diff.empty() && y < a->h; ++y)
        for (int x = 0; diff.empty() && x < a->w; ++x) {
            int pa = getpixel(a, x, y), pb = getpixel(b, x, y);
            // Only red, green and blue are compared, so two PNGs that differ in compression or
            // metadata but hold the same pixels count as equal.
            if (getr(pa) != getr(pb) || getg(pa) != getg(pb) || getb(pa) != getb(pb))
                diff = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs";
        }
    if (a)
        destroy_bitmap(a);
    if (b)
        destroy_bitmap(b);
    return diff;
}

// Gives a byte-exact comparison for every output that is not Png, including images saved through
// save_bitmap. It stops at the first differing byte, as in "byte 54 differs".
std::string compareBytes(const std::string& built, const std::string& committed) {
    bool okA = false, okB = false;
    auto a = readAll(built, okA);
    auto b = readAll(committed, okB);
    if (!okB)
        return "missing or unreadable";
    if (a.size() != b.size())
        return "size differs";
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return "byte " + std::to_string(i) + " differs";
    return "";
}

// Callback for nftw that removes each entry; a nonzero return from remove stops the walk.
int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
    return remove(path);
}

// Rebuilds every output into a fresh folder under /tmp and compares each with its copy in game.
// Each mismatch is reported and the loop goes on, so one run lists every drifted file. Returns 1
// if any file drifted, else 0.
int check(const BuildContext& ctx, const std::vector<ArtOutput>& outputs, const std::string& game) {
    // mkdtemp replaces the trailing XXXXXX in tmpl in place, so the array must be writable;
    // afterwards it is read back as the folder name.
    char tmpl[] = "/tmp/asset-check-XXXXXX";
    if (!mkdtemp(tmpl))
        throw std::runtime_error("cannot make a temporary folder");
    std::string tmp = tmpl;
    int drifted = 0;
    for (const auto& o : outputs) {
        writeOutput(ctx, o, tmp);
        std::string built = tmp + "/" + o.path, committed = game + "/" + o.path;
        std::string diff = o.format == OutputFormat::Png ? comparePng(built, committed)
                                                         : compareBytes(built, committed);
        if (!diff.empty()) {
            std::printf("DRIFTED: %s: %s (rebuild with asset-builder)\n", o.path.c_str(),
                        diff.c_str());
            ++drifted;
        }
    }
    // FTW_DEPTH visits a folder's contents before the folder, so its files are gone before the
    // folder itself is removed; FTW_PHYS keeps the walk from following symbolic links.
    nftw(tmp.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    if (drifted == 0)
        std::printf("All %zu files match their sources.\n", outputs.size());
    return drifted == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The --check form has four arguments and the write form three, so in both forms the last two
    // are the assets and game folders.
    bool checking = argc == 4 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 3 && !checking) {
        std::fprintf(stderr, "usage: asset-builder [--check] <assets-dir> <game-dir>\n");
        return 2;
    }
    std::string assets = argv[argc - 2], game = argv[argc - 1];
    // Exit codes: 2 for bad usage or any error, 1 for drift found by --check, 0 otherwise.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 2;
    // Set before any bitmap is made or loaded.
    set_color_depth(24);
    register_png_file_type();
    auto start = std::chrono::steady_clock::now();
    try {
        ArtLibrary lib;
        std::string error;
        if (!loadArtLibrary(assets + "/art", lib, error))
            throw std::runtime_error(error);
        BuildContext ctx{lib, assets};
        auto outputs = artOutputs(lib);
        int rc = 0;
        if (checking) {
            rc = check(ctx, outputs, game);
        } else {
            for (const auto& o : outputs)
                writeOutput(ctx, o, game);
            // This line has no newline because the timing below finishes it, and the timing is
            // printed only in write mode.
            std::printf("Wrote %zu files", outputs.size());
        }
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!checking)
            std::printf(" in %.2f s.\n", s);
        return rc;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "asset-builder: %s\n", e.what());
        return 2;
    }
}
