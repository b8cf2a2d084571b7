#!/bin/bash
# Measures the CPU time the whole game costs — the program plus the X server
# it draws through — while it stands still and while the player walks, on
# the title screen and on four stages, under a private Xvfb. Time is read
# from /proc (user + system time of each process), so the figures are the
# processes' own work even on a busy machine; wall time only sets the window.
#
# Usage: tests/bench/idle_cpu.sh [-s SECONDS] [-r REPEATS] [-p PLACES] [NAME=]BUILD[:DEPTH] ...
#   BUILD    a build folder; the game runs on the game/ folder of the source
#            tree it was configured from. Several may be given, each with an
#            optional name for the table ("before=/tmp/old/build after=build");
#            the default is build/ of this tree.
#   DEPTH    runs that build with a velmora.cfg asking for this colour depth
#            (16, 24 or 32) and the default entity, particle, music and
#            window settings, as in "after32=build:32"
#   -s       seconds measured per place and mode (default 10)
#   -r       rounds; each round measures every build once, in turn, and the
#            table shows the lowest and highest figure (default 1)
#   -o DIR   saves a screenshot of each place as it is measured into DIR
#   -p       comma-separated places (default title,loft,square,caves,foundry):
#     title    the title screen over the harbour
#     loft     a new game, the opening message closed, in the loft
#     square   File 1 continued, in Quillhaven Square (the most placements)
#     caves    File 2 continued, in the tide caves (drips and bats)
#     foundry  a profile made here from File 2, standing on the foundry floor
# On a stage the player first stands still for SECONDS, then walks for
# SECONDS (Right and Left in turn, 1.5 s each, so the camera keeps moving).
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
SECONDS_TO_MEASURE=10
ROUNDS=1
PLACES=title,loft,square,caves,foundry
SHOTS=""
while getopts "s:r:p:o:" opt; do
    case "$opt" in
    s) SECONDS_TO_MEASURE=$OPTARG ;;
    r) ROUNDS=$OPTARG ;;
    p) PLACES=$OPTARG ;;
    o) SHOTS=$(mkdir -p "$OPTARG" && cd "$OPTARG" && pwd) ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- "$ROOT/build"

NAMES=()
BUILDS=()
DEPTHS=()
for arg in "$@"; do
    name=${arg%%=*}
    dir=${arg#*=}
    depth=""
    case "$dir" in *:*) depth=${dir##*:}; dir=${dir%:*} ;; esac
    case "$depth" in "" | 16 | 24 | 32) ;; *) echo "no colour depth $depth" >&2; exit 2 ;; esac
    [ "$name" != "$arg" ] || name=$(basename "$(dirname "$(cd "$dir" && pwd)")")/$(basename "$dir")
    [ -x "$dir/quillhaven" ] || { echo "no program in $dir" >&2; exit 2; }
    NAMES+=("$name")
    BUILDS+=("$(cd "$dir" && pwd)")
    DEPTHS+=("$depth")
done

TICKS=$(getconf CLK_TCK)
. "$ROOT/tests/game_window.sh"
RESULTS=$(mktemp /tmp/quill-bench-results.XXXXXX)
WORK=""
XVFB=""
GAME=""
PROGRAM=""
WIN=""
cleanup() {
    [ -z "$PROGRAM" ] || kill -9 "$PROGRAM" 2>/dev/null || true
    [ -z "$GAME" ] || { kill -9 "$GAME" 2>/dev/null; wait "$GAME" 2>/dev/null || true; }
    [ -z "$XVFB" ] || kill "$XVFB" 2>/dev/null || true
    [ -z "$WORK" ] || rm -rf "$WORK"
    rm -f "$RESULTS"
}
trap cleanup EXIT

# The game folder of the source tree a build folder was configured from.
source_of() {
    sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$1/CMakeCache.txt"
}

# Clock ticks of CPU time process $1 has used (all its threads). The fields
# after the command name, which is in parentheses and may hold blanks: utime
# and stime are the 12th and 13th of them.
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) ||
        { echo "process $1 has ended:" >&2; cat "$WORK/.output" >&2; exit 1; }
    echo "${stat##*) }" | awk '{print $12 + $13}'
}

press() {
    xdotool windowfocus "$WIN" 2>/dev/null || true
    xdotool keydown "$1"; sleep 0.05; xdotool keyup "$1"; sleep 0.5
}

# Writes a 32-bit little-endian number at byte offset $2 of file $1.
put_int32() {
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($3 & 255)) $(($3 >> 8 & 255)) \
        $(($3 >> 16 & 255)) $(($3 >> 24 & 255)))" |
        dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# File 3 as File 2 moved to the foundry (stage 4), standing at tile (5, 13).
make_foundry_profile() {
    local file="$WORK/game/prof3.dat"
    cp "$WORK/game/prof2.dat" "$file"
    put_int32 "$file" 8 4
    put_int32 "$file" 16 $((5 * 8192))
    put_int32 "$file" 20 $((13 * 8192))
}

start_xvfb() {
    : >"$WORK/.display"
    # Its output goes nowhere, so that it never holds this script's output.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/.display" >/dev/null 2>&1 &
    XVFB=$!
    for _ in $(seq 200); do
        [ "$(wc -l <"$WORK/.display")" -ge 1 ] && break
        sleep 0.05
    done
    export DISPLAY=":$(head -n1 "$WORK/.display")"
    for _ in $(seq 200); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    echo "Xvfb does not answer" >&2
    exit 1
}

screenshot() {
    import -window root -crop 1280x800+0+0 +repage "$1"
}

# True while the message box is on the screen: its gold frame at both ends
# of a line through the box.
message_shown() {
    screenshot "$WORK/.box.png"
    [ "$(convert "$WORK/.box.png" -format '%[pixel:p{79,400}] %[pixel:p{562,400}]' info:)" = \
        "srgb(200,144,60) srgb(200,144,60)" ]
}

# Passes every page of a message (the opening one of a new game types two
# pages, a character every few ticks) until the box has closed.
close_messages() {
    for _ in $(seq 60); do
        message_shown || return 0
        press z
        sleep 0.5
    done
    echo "the message box did not close" >&2
    exit 1
}

# Starts build $1's program in the game copy and waits for its window; WIN
# stays empty when none opens.
launch() {
    (cd "$WORK/game" && exec timeout -s KILL 600 "$1/quillhaven" >"$WORK/.output" 2>&1) &
    GAME=$!  # the time limit's process; the program is its child
    wait_for_window "$GAME" 400
}

# Starts build $1 on a fresh copy of its game folder, under an X server of
# its own (a second program on one server misses its keys), and goes to
# place $2; $3 names the screenshot; $4, when given, is the colour depth.
start_place() {
    start_xvfb
    rm -rf "$WORK/game"
    mkdir "$WORK/game"
    cp -r "$(source_of "$1")/game/." "$WORK/game/"
    [ "$2" != foundry ] || make_foundry_profile
    [ -z "${4:-}" ] || write_settings "$WORK/game/velmora.cfg" "$4"
    launch "$1"
    # Now and then the X server refuses a client it has just answered; one
    # more start tells that apart from a real fault.
    if [ -z "$WIN" ] && grep -q "no display could be opened" "$WORK/.output"; then
        wait "$GAME" 2>/dev/null || true
        launch "$1"
    fi
    [ -n "$WIN" ] || { echo "no game window:" >&2; cat "$WORK/.output" >&2; exit 1; }
    PROGRAM=""
    for _ in $(seq 100); do
        PROGRAM=$(pgrep -P "$GAME" | head -n1)
        [ -n "$PROGRAM" ] && break
        sleep 0.05
    done
    [ -n "$PROGRAM" ] || { echo "the program did not start" >&2; exit 1; }
    sleep 2  # the title screen comes up
    local keys
    case "$2" in
    title) keys="" ;;
    loft) keys="z z" ;;
    square) keys="Down z z" ;;
    caves) keys="Down z Down z" ;;
    foundry) keys="Down z Down Down z" ;;
    esac
    for key in $keys; do press "$key"; done
    [ -z "$keys" ] || sleep 2  # the stage loads
    close_messages
    [ -z "$SHOTS" ] || screenshot "$SHOTS/$3-$2.png"
}

stop_game() {
    # The program first: killing the time limit leaves its child running.
    kill -9 "$PROGRAM" 2>/dev/null || true
    PROGRAM=""
    kill -9 "$GAME" 2>/dev/null || true
    wait "$GAME" 2>/dev/null || true
    GAME=""
    kill "$XVFB" 2>/dev/null || true
    wait "$XVFB" 2>/dev/null || true
    XVFB=""
}

# Walks for $1 seconds: Right and Left in turn.
walk() {
    local end=$((SECONDS + $1)) key=Right
    while [ "$SECONDS" -lt "$end" ]; do
        xdotool windowfocus "$WIN" 2>/dev/null || true
        xdotool keydown "$key"; sleep 1.5; xdotool keyup "$key"
        [ "$key" = Right ] && key=Left || key=Right
    done
}

# Measures one mode over SECONDS_TO_MEASURE and appends a result line:
# name place mode game% x%.
measure() {
    local name=$1 place=$2 mode=$3
    local g0 x0 g1 x1
    g0=$(cpu_ticks "$PROGRAM"); x0=$(cpu_ticks "$XVFB")
    if [ "$mode" = walk ]; then walk "$SECONDS_TO_MEASURE"; else sleep "$SECONDS_TO_MEASURE"; fi
    g1=$(cpu_ticks "$PROGRAM"); x1=$(cpu_ticks "$XVFB")
    awk -v n="$name" -v p="$place" -v m="$mode" -v g=$((g1 - g0)) -v x=$((x1 - x0)) \
        -v t="$TICKS" -v s="$SECONDS_TO_MEASURE" 'BEGIN {
            gp = 100 * g / t / s; xp = 100 * x / t / s
            printf "%s %s %s %.1f %.1f\n", n, p, m, gp, xp >> "/dev/stderr"
            printf "%-12s %-8s %-5s game %5.1f%% + X server %4.1f%% = %5.1f%% of one core\n", n, p, m, gp, xp, gp + xp
        }' 2>>"$RESULTS"
}

WORK=$(mktemp -d /tmp/quill-bench.XXXXXX)
for round in $(seq "$ROUNDS"); do
    for place in ${PLACES//,/ }; do
        case "$place" in
        title | loft | square | caves | foundry) ;;
        *) echo "unknown place: $place" >&2; exit 2 ;;
        esac
        for i in "${!BUILDS[@]}"; do
            start_place "${BUILDS[$i]}" "$place" "${NAMES[$i]//\//-}" "${DEPTHS[$i]}"
            measure "${NAMES[$i]}" "$place" still
            [ "$place" = title ] || measure "${NAMES[$i]}" "$place" walk
            stop_game
        done
    done
done

# The table: for each place and mode, the whole game's share of one core
# per build, lowest-highest over the rounds.
echo
awk -v builds="${NAMES[*]}" '
    { key = $2 " " $3; total = $4 + $5
      if (!(key in seen)) { seen[key] = 1; order[++n] = key }
      k = key SUBSEP $1
      if (!(k in lo) || total < lo[k]) lo[k] = total
      if (!(k in hi) || total > hi[k]) hi[k] = total }
    END {
      b = split(builds, name, " ")
      head = "| Place | Mode |"; rule = "|---|---|"
      for (i = 1; i <= b; ++i) { head = head " " name[i] " |"; rule = rule "---|" }
      print head; print rule
      for (j = 1; j <= n; ++j) {
        split(order[j], pm, " "); line = "| " pm[1] " | " pm[2] " |"
        for (i = 1; i <= b; ++i) {
          k = order[j] SUBSEP name[i]
          cell = (lo[k] == hi[k]) ? sprintf("%.1f%%", lo[k]) : sprintf("%.1f-%.1f%%", lo[k], hi[k])
          line = line " " cell " |"
        }
        print line
      }
    }' "$RESULTS"
