// What the events of the game do to progress: a small reading of the
// compiled scripts that follows the jumps on the game's flags and keeps the
// flags, equipment, weapons and stage changes, for walking a route without
// a window; and what the scripts say about doors.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// What a courier carries from one step of a route to the next.
struct Progress {
    int32_t equip = 0;          // PlayerEquip bits
    std::set<int32_t> weapons;  // weapon ids held
    int32_t maxLife = 7;
    bool ended = false;         // an event stopped at <ESC: the game is over
};

// Where a <TRA leads.
struct Transfer {
    int32_t stage = -1;
    int32_t event = 0;
    int32_t tileX = 0, tileY = 0;
};

// Runs event n as the game would for progress: <FL+ <FL- <FLJ <EVE <NCJ
// on the game's flags and entities, <EQ+ <EQ- <AM+ <AM- <ML+ into progress,
// <ANP <CNP <DNP <DNA <SNP <INP on the entities, up to <END, <ESC, <TRA or a
// missing event; messages, waits and sounds pass. Notes what changed into
// `changes` (" flag +10", " weapon +2", ...). Returns the <TRA that ended it,
// if one did (stage -1 otherwise).
Transfer runEventForProgress(int32_t n, Progress& progress, std::string& changes);

// True when some way through event n's jumps (either way at every <FLJ and
// <NCJ) reaches a <TRA.
bool eventLeadsAway(int32_t n);

// The tile of every <TRA in the shared scripts and in every stage's script
// that leads to stage `stage`. Loads each stage's script in turn: load the
// stage afterwards.
std::vector<Transfer> transfersTo(int32_t stage);
