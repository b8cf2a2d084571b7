// Presenting the finished frame: the back buffer drawn masked onto the
// screen. A copy of what the screen shows is kept, so a present copies only
// the parts of the frame that differ from it: a frame that changed in a few
// places costs one comparison and a few small copies instead of a whole
// copy, a whole colour conversion and a whole display update.
#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gfx/draw.h"
#include "gfx/gfx_local.h"
#include "gfx/surfaces.h"

namespace {

const int BandRows = 16;       // rows whose changes are copied as one area
const int CompareBytes = 64;   // step of the search for a row's first and last change

// What the screen shows as far as presenting knows: the frame presented
// last, with the mask-coloured pixels already resolved.
struct ShownFrame {
    BITMAP* copy = nullptr;  // the back buffer's size and depth
    BITMAP* dest = nullptr;  // the bitmap it mirrors
    bool valid = false;      // copy equals dest
    uint64_t layout = 0;     // the layout the copy's frame was presented with
};

ShownFrame shown;

uint32_t frameNumber = 1;  // presentedFrameNumber

void nextFrameNumber() {
    if (++frameNumber == 0)
        frameNumber = 1;
}

// A rectangle of pixels, right and bottom exclusive; empty when left >= right.
using Area = FrameArea;

bool holdsNoMaskColour(BITMAP* frame, const Area& area) {
    return holdsNoMaskColour(frame, area.left, area.top, area.right, area.bottom);
}

// The first and one past the last differing pixel of two rows of equal
// length; an empty area's span (0, 0) when the rows are equal.
void differingSpan(const uint8_t* a, const uint8_t* b, int bytes, int pixelBytes, int* left,
                   int* right) {
    *left = *right = 0;
    if (std::memcmp(a, b, size_t(bytes)) == 0)
        return;
    // Both searches stop at a differing byte, which exists.
    int first = 0;
    while (first + CompareBytes <= bytes && std::memcmp(a + first, b + first, CompareBytes) == 0)
        first += CompareBytes;
    while (a[first] == b[first])
        ++first;
    int last = bytes;
    while (last - CompareBytes > first &&
           std::memcmp(a + last - CompareBytes, b + last - CompareBytes, CompareBytes) == 0)
        last -= CompareBytes;
    while (a[last - 1] == b[last - 1])
        --last;
    *left = first / pixelBytes;
    *right = (last - 1) / pixelBytes + 1;
}

// The changed area of the rows [top, bottom) within the columns [left,
// right): the union of each row's span.
Area changedBand(BITMAP* frame, BITMAP* copy, int left, int right, int top, int bottom) {
    const int pixelBytes = (bitmap_color_depth(frame) + 7) / 8;
    const int bytes = (right - left) * pixelBytes;
    const size_t start = size_t(left) * pixelBytes;
    Area band = {right, top, left, bottom};
    for (int y = top; y < bottom; ++y) {
        int first = 0, last = 0;
        differingSpan(frame->line[y] + start, copy->line[y] + start, bytes, pixelBytes, &first,
                      &last);
        if (first < last) {
            band.left = std::min(band.left, left + first);
            band.right = std::max(band.right, left + last);
        }
    }
    return band;
}

// Appends the areas where the frame differs from the copy inside `within`:
// one per band of rows with a change, a band joining the area above it when
// their columns meet.
void addChangedAreas(BITMAP* frame, BITMAP* copy, const Area& within, std::vector<Area>* areas) {
    const size_t firstOwn = areas->size();
    for (int top = within.top; top < within.bottom; top += BandRows) {
        int bottom = std::min(top + BandRows, within.bottom);
        Area band = changedBand(frame, copy, within.left, within.right, top, bottom);
        if (band.left >= band.right)
            continue;
        if (areas->size() > firstOwn) {
            Area& above = areas->back();
            if (above.bottom == top && above.left < band.right && band.left < above.right) {
                above.left = std::min(band.left, above.left);
                above.right = std::max(band.right, above.right);
                above.bottom = bottom;
                continue;
            }
        }
        areas->push_back(band);
    }
}

// The areas where the frame differs from the copy, searched only inside
// `limits` (count of them) or, when limits is null, over the whole frame.
std::vector<Area> changedAreas(BITMAP* frame, BITMAP* copy, const Area* limits, int count) {
    std::vector<Area> areas;
    if (limits == nullptr) {
        addChangedAreas(frame, copy, Area{0, 0, frame->w, frame->h}, &areas);
        return areas;
    }
    for (int i = 0; i < count; ++i) {
        Area a = {std::max(limits[i].left, 0), std::max(limits[i].top, 0),
                  std::min(limits[i].right, frame->w), std::min(limits[i].bottom, frame->h)};
        if (a.left < a.right && a.top < a.bottom)
            addChangedAreas(frame, copy, a, &areas);
    }
    return areas;
}

// A copy for frames of this size and depth, made anew (and unknown) when
// the back buffer changed.
bool prepareCopy(BITMAP* frame, BITMAP* dest) {
    BITMAP* copy = shown.copy;
    if (copy == nullptr || copy->w != frame->w || copy->h != frame->h ||
        bitmap_color_depth(copy) != bitmap_color_depth(frame)) {
        if (copy != nullptr)
            destroy_bitmap(copy);
        shown.copy = create_bitmap_ex(bitmap_color_depth(frame), frame->w, frame->h);
        shown.valid = false;
    }
    if (shown.dest != dest)
        shown.valid = false;
    shown.dest = dest;
    return shown.copy != nullptr;
}

// The whole frame onto dest; the copy learns the result when it is known,
// that is when no mask-coloured pixel leaves a pixel of dest unknown.
void presentWhole(BITMAP* frame, BITMAP* dest) {
    Area whole = {0, 0, frame->w, frame->h};
    bool plain = holdsNoMaskColour(frame, whole);
    acquire_bitmap(dest);
    if (plain)
        blit(frame, dest, 0, 0, 0, 0, frame->w, frame->h);
    else
        draw_sprite(dest, frame, 0, 0);
    release_bitmap(dest);
    if (plain)
        blit(frame, shown.copy, 0, 0, 0, 0, frame->w, frame->h);
    shown.valid = plain;
}

void presentAreas(BITMAP* frame, BITMAP* dest, const std::vector<Area>& areas) {
    acquire_bitmap(dest);
    for (const Area& a : areas) {
        int w = a.right - a.left;
        int h = a.bottom - a.top;
        if (holdsNoMaskColour(frame, a))
            blit(frame, shown.copy, a.left, a.top, a.left, a.top, w, h);
        else
            masked_blit(frame, shown.copy, a.left, a.top, a.left, a.top, w, h);
        blit(shown.copy, dest, a.left, a.top, a.left, a.top, w, h);
    }
    release_bitmap(dest);
}

}  // namespace

bool holdsNoMaskColour(BITMAP* bitmap, int left, int top, int right, int bottom) {
    const int depth = bitmap_color_depth(bitmap);
    if (depth != 24 && depth != 32)
        return false;
#ifdef ALLEGRO_BIG_ENDIAN
    if (depth == 32)
        return false;  // the byte pattern below assumes little-endian pixels
#endif
    const size_t pixelBytes = depth / 8;
    for (int y = top; y < bottom; ++y) {
        const unsigned char* row = bitmap->line[y] + size_t(left) * pixelBytes;
        const unsigned char* end = bitmap->line[y] + size_t(right) * pixelBytes;
        // Magenta's bytes are FF 00 FF (blue, green, red) from a pixel's start.
        for (const unsigned char* p = row; p < end; ++p) {
            p = static_cast<const unsigned char*>(std::memchr(p, 0xFF, size_t(end - p)));
            if (p == nullptr)
                break;
            if (size_t(p - row) % pixelBytes == 0 && p + 2 < end && p[1] == 0x00 && p[2] == 0xFF)
                return false;
        }
    }
    return true;
}

void presentFrameOnto(BITMAP* dest) {
    BITMAP* frame = backBuffer();
    if (frame == nullptr || dest == nullptr)
        return;
    acquire_bitmap(dest);
    // Mask-coloured pixels leave the destination's pixel in place; a frame
    // without any is copied plainly, which is much cheaper.
    if (is_memory_bitmap(frame) && bitmap_color_depth(frame) == bitmap_color_depth(dest) &&
        holdsNoMaskColour(frame, Area{0, 0, frame->w, frame->h}))
        blit(frame, dest, 0, 0, 0, 0, frame->w, frame->h);
    else
        draw_sprite(dest, frame, 0, 0);
    release_bitmap(dest);
}

namespace {

// presentFrameChangesOnto, searching only `limits` when the copy holds a
// frame presented with the same non-zero layout.
void presentChanges(BITMAP* dest, const Area* limits, int count, uint64_t layout) {
    BITMAP* frame = backBuffer();
    if (frame == nullptr || dest == nullptr)
        return;
    if (!is_memory_bitmap(frame) || !prepareCopy(frame, dest)) {
        presentFrameOnto(dest);
        return;
    }
    const uint64_t shownLayout = shown.layout;
    shown.layout = layout;
    const bool pointer = dest == screen;
    if (!shown.valid) {
        if (pointer)
            scare_mouse();
        presentWhole(frame, dest);
        if (pointer)
            unscare_mouse();
        return;
    }
    if (layout == 0 || layout != shownLayout)
        limits = nullptr;
    std::vector<Area> areas = changedAreas(frame, shown.copy, limits, count);
    if (areas.empty())
        return;
    if (pointer)
        scare_mouse();
    presentAreas(frame, dest, areas);
    if (pointer)
        unscare_mouse();
}

}  // namespace

void presentFrameChangesOnto(BITMAP* dest) {
    presentChanges(dest, nullptr, 0, 0);
}

bool presentKeepsOutside(uint64_t layout) {
    BITMAP* frame = backBuffer();
    BITMAP* copy = shown.copy;
    return layout != 0 && frame != nullptr && screen != nullptr && is_memory_bitmap(frame) &&
           shown.valid && shown.dest == screen && shown.layout == layout && copy != nullptr &&
           copy->w == frame->w && copy->h == frame->h &&
           bitmap_color_depth(copy) == bitmap_color_depth(frame);
}

void forgetPresentedFrame() {
    shown.valid = false;
    nextFrameNumber();
}

uint32_t presentedFrameNumber() {
    return frameNumber;
}

void releasePresentedFrame() {
    if (shown.copy != nullptr)
        destroy_bitmap(shown.copy);
    shown = ShownFrame();
}

void presentFrame() {
    presentFrameWithin(nullptr, 0, 0);
}

void presentFrameWithin(const FrameArea* areas, int count, uint64_t layout) {
    nextFrameNumber();
    if (backBuffer() == nullptr || screen == nullptr)
        return;
    presentChanges(screen, areas, count, layout);
}
