// The stage entity sheets data/npc/Npc*.png (surfaces 21 and 22): the
// creatures and props of each area, each in the cells where its kind's
// behaviour cuts its frames (facing left in the first row of a pair,
// right in the second). An area's sheet carries only the kinds its stages
// use (assets/entities/sprite_plan.txt lists which), so kinds whose cells
// overlap live on different sheets.
#include <cmath>

#include "art.h"
#include "art_catalogue.h"
#include "art_tiles.h"

namespace {

const Rgb Outline = hex(0x120c1c);

// A round floating jelly; frame 0 or 1 pulses its skirt.
Canvas jelly(Rgb body, Rgb light, int frame) {
    Canvas c = newCell();
    fillEllipse(c, 8, 7, 5.5f, 4.5f, body);
    fillEllipse(c, 6.5f, 5.5f, 2.5f, 1.8f, light);
    for (int k = 0; k < 4; ++k) {
        int x = 4 + 2 * k + (k > 1);
        int len = 3 + (k + frame) % 2 * 2;
        fillRect(c, x, 11, x + 1, 11 + len, body);
    }
    c.set(6, 8, Outline);
    c.set(10, 8, Outline);
    outlineCell(c, Outline);
    return c;
}

// A small winged creature; frames 0-2 beat the wings.
Canvas bat(Rgb body, Rgb wing, int frame) {
    Canvas c = newCell();
    int lift = frame == 0 ? -3 : frame == 1 ? 0 : 3;
    fillPolygon(c, {8, 8, 1, float(6 + lift), 3, 11, 8, 10}, wing);
    fillPolygon(c, {8, 8, 15, float(6 + lift), 13, 11, 8, 10}, wing);
    fillEllipse(c, 8, 9, 3, 3.5f, body);
    c.set(7, 8, hex(0xffe08a));
    c.set(9, 8, hex(0xffe08a));
    outlineCell(c, Outline);
    return c;
}

// A bat hanging head down with its wings wrapped round it; frame 1 has
// its eyes shut (blinking, and letting go).
Canvas hangingBat(Rgb body, Rgb wing, int frame) {
    Canvas c = newCell();
    fillRect(c, 7, 1, 9, 4, Outline);  // the feet gripping the rock
    fillEllipse(c, 8, 8, 4.5f, 5.5f, wing);
    fillEllipse(c, 8, 9, 2.5f, 4, body);
    fillPolygon(c, {4, 11, 8, 14, 12, 11, 8, 15}, wing);
    const Rgb eye = frame == 1 ? Outline : hex(0xffe08a);
    c.set(7, 10, eye);
    c.set(9, 10, eye);
    outlineCell(c, Outline);
    return c;
}

// A round hopping creature with one big eye; frame 1 crouches, 2 leaps.
Canvas hopper(Rgb body, Rgb light, int frame) {
    Canvas c = newCell();
    float squash = frame == 1 ? 1.2f : frame == 2 ? 0.85f : 1.0f;
    fillEllipse(c, 8, 10, 5.5f * squash, 5 / squash, body);
    fillEllipse(c, 6.5f, 8, 2.5f, 1.8f, light);
    fillCircle(c, 6, 10, 2, hex(0xf6f0e0));
    c.set(5, 10, Outline);
    fillRect(c, 4, 15, 6, 16, body);
    fillRect(c, 10, 15, 12, 16, body);
    outlineCell(c, Outline);
    return c;
}

void put(Canvas& sheet, const Canvas& cell, int x, int y, bool faceRight) {
    Canvas flipped = cell;
    if (faceRight)
        for (int py = 0; py < cell.h; ++py)
            for (int px = 0; px < cell.w; ++px)
                flipped.set(px, py, cell.get(cell.w - 1 - px, py));
    blitScaled(sheet, flipped, x, y, 2);
}

// Kind 71, floating jelly: two frames at x 128 in rows 64 and 96.
void jellies(Canvas& s, Rgb body, Rgb light) {
    for (int dir = 0; dir < 2; ++dir)
        for (int f = 0; f < 2; ++f)
            put(s, jelly(body, light, f), 128 + 32 * f, 64 + 32 * dir, dir == 1);
}

// Kind 65 (bat): three frames from x 64 in rows 64 and 96.
void bats(Canvas& s, Rgb body, Rgb wing) {
    for (int dir = 0; dir < 2; ++dir)
        for (int f = 0; f < 3; ++f)
            put(s, bat(body, wing, f), 64 + 32 * f, 64 + 32 * dir, dir == 1);
}

// Kind 31 (hanging bat): hanging (frames 0, 1), then flying (frames 2-4)
// from x 0 in rows 160, 192 and 224 (direction 0, 1 and 2).
void hangingBats(Canvas& s, Rgb body, Rgb wing) {
    for (int dir = 0; dir < 3; ++dir) {
        for (int f = 0; f < 2; ++f)
            put(s, hangingBat(body, wing, f), 32 * f, 160 + 32 * dir, dir != 0);
        for (int f = 2; f < 5; ++f)
            put(s, bat(body, wing, f - 2), 32 * f, 160 + 32 * dir, dir != 0);
    }
}

// Kinds 5 and 64 (hopping watchers): frames from x 0 in rows 96/128 and 0/32.
void watchers(Canvas& s, Rgb body, Rgb light, int row) {
    for (int dir = 0; dir < 2; ++dir)
        for (int f = 0; f < 3; ++f)
            put(s, hopper(body, light, f), 32 * f, row + 32 * dir, dir == 1);
}

// The harbour's floating jellies (kind 71).
Canvas sheetHarbour() {
    Canvas s(640, 480);
    jellies(s, hex(0x7ab8e8), hex(0xd8f0ff));
    return s;
}

// The tide caves: hopping watchers (kinds 64 and 5) and hanging bats (31).
Canvas sheetCave() {
    Canvas s(640, 480);
    watchers(s, hex(0x3a9a8a), hex(0x8ae0c8), 96);
    watchers(s, hex(0x4a7ab0), hex(0xa0c8f0), 0);
    hangingBats(s, hex(0x3a3050), hex(0x6a5a8a));
    return s;
}

Canvas sheetGuest() {
    Canvas s(640, 480);
    bats(s, hex(0x4a3a6a), hex(0x7a5a9a));
    return s;
}

// An area whose creatures and props come from the catalogue and the text
// sprites alone.
Canvas sheetEmpty() {
    return Canvas(640, 480);
}

}  // namespace

std::vector<ArtOutput> stageSheetOutputs() {
    using F = OutputFormat;
    auto of = [](Canvas (*build)()) { return [build](const BuildContext&) { return build(); }; };
    std::vector<ArtOutput> sheets = {
        {"data/npc/NpcHarbour.png", F::Png, of(sheetHarbour), nullptr},
        {"data/npc/NpcTown.png", F::Png, of(sheetEmpty), nullptr},
        {"data/npc/NpcTower.png", F::Png, of(sheetEmpty), nullptr},
        {"data/npc/NpcCave.png", F::Png, of(sheetCave), nullptr},
        {"data/npc/NpcFoundry.png", F::Png, of(sheetEmpty), nullptr},
        {"data/npc/NpcGarden.png", F::Png, of(sheetEmpty), nullptr},
        {"data/npc/NpcArchive.png", F::Png, of(sheetEmpty), nullptr},
        {"data/npc/NpcHall.png", F::Png, of(sheetEmpty), nullptr},
        {"data/npc/NpcGuest.png", F::Png, of(sheetGuest), nullptr},
    };
    // Each area's creatures, machines and scenery go over its sheet.
    for (ArtOutput& o : sheets)
        o.image = [base = o.image, path = o.path](const BuildContext& ctx) {
            Canvas c = base(ctx);
            drawStageCatalogue(path, c);
            return c;
        };
    return sheets;
}
