# Shared harness of the end-to-end tests. Each test script sources this file,
# calls e2e_setup, starts the real program with start_game and drives it with
# real X events.
#
# Environment (set by CTest): QUILL_BIN, QUILL_SOURCE, QUILL_BUILD,
# QUILL_CLOSE_WINDOW.

set -u

. "$(dirname "${BASH_SOURCE[0]}")/../game_window.sh"
E2E_NAME=$(basename "$0" .sh)
E2E_OUT="${QUILL_BUILD:-/tmp}/e2e-out/$E2E_NAME"
WORK=""
XVFB_PID=""
GAME_PID=""
WIN=""

fail() {
    echo "FAIL: $*" >&2
    if [ -n "$WORK" ] && [ -f "$WORK/debug.txt" ]; then
        echo "--- debug.txt ---" >&2
        cat "$WORK/debug.txt" >&2
    fi
    exit 1
}

e2e_cleanup() {
    [ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    [ -n "$WORK" ] && rm -rf "$WORK"
}

# Copies game/ into a temporary folder and starts a private X server.
e2e_setup() {
    WORK=$(mktemp -d /tmp/quill-e2e.XXXXXX)
    trap e2e_cleanup EXIT
    cp -r "$QUILL_SOURCE/game/." "$WORK/"
    rm -f "$WORK/debug.txt"
    sh "$QUILL_SOURCE/tests/e2e/make_standins.sh" "$WORK" || fail "stand-in pictures"
    mkdir -p "$E2E_OUT"
    local fdfile="$WORK/.display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" 2>/dev/null &
    XVFB_PID=$!
    # The number is complete once its line ends: a partly written "1" of
    # "12" would name another test's server.
    for _ in $(seq 100); do
        [ "$(wc -l <"$fdfile")" -ge 1 ] && break
        sleep 0.05
    done
    [ "$(wc -l <"$fdfile")" -ge 1 ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$fdfile")"
    rm -f "$fdfile"
    # The server may announce its display before it answers clients.
    for _ in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.05
    done
    xdpyinfo >/dev/null 2>&1 || fail "Xvfb does not answer on $DISPLAY"
}

# Makes the game copy's velmora.cfg ask for colour depth $1, the other
# settings as shipped (see write_settings).
use_colour_depth() {
    write_settings "$WORK/velmora.cfg" "$1" || fail "no colour depth $1"
}

# Starts the program in the game copy and waits for its window. The program
# is killed after GAME_TIME_LIMIT seconds (120 unless the test sets it).
start_game() {
    launch_game
    # Under heavy parallel load the X server now and then refuses a client it
    # has just answered; one more start tells that apart from a real fault.
    if [ -z "$WIN" ] && grep -q "no display could be opened" "$WORK/debug.txt" 2>/dev/null &&
        xdpyinfo >/dev/null 2>&1; then
        echo "note: the display refused the program once; starting it again" >&2
        rm -f "$WORK/debug.txt"
        launch_game
    fi
    if [ -z "$WIN" ]; then
        echo "--- the program's error output ---" >&2
        cat "$WORK/.stderr" >&2
        fail "the game window did not appear"
    fi
    xdotool windowfocus "$WIN" 2>/dev/null
}

# Starts the program and waits for its window; WIN stays empty if none opens.
launch_game() {
    (cd "$WORK" && exec timeout -s KILL "${GAME_TIME_LIMIT:-120}" "$QUILL_BIN" >"$WORK/.stdout" 2>"$WORK/.stderr") &
    GAME_PID=$!
    wait_for_window "$GAME_PID" 200
}

# Starts the program and returns without waiting for a window (for runs that
# end before one opens).
start_game_no_window() {
    (cd "$WORK" && exec timeout -s KILL 120 "$QUILL_BIN" >"$WORK/.stdout" 2>"$WORK/.stderr") &
    GAME_PID=$!
}

# Presses and releases a key; Allegro polls key[], so the key stays down long
# enough to be seen by a tick.
press() {
    xdotool windowfocus "$WIN" 2>/dev/null
    xdotool keydown "$1"
    sleep "${2:-0.1}"
    xdotool keyup "$1"
}

hold_key() { xdotool windowfocus "$WIN" 2>/dev/null; xdotool keydown "$1"; }
release_key() { xdotool keyup "$1"; }

# A click at ($1, $2) with button $3 (1 unless given), held $4 seconds (0.1
# unless given: longer where a slow frame could hide a short press).
click() {
    xdotool mousemove --window "$WIN" "$1" "$2"
    sleep 0.05
    xdotool mousedown "${3:-1}"
    sleep "${4:-0.1}"
    xdotool mouseup "${3:-1}"
}

# Waits for the program to end; its exit code goes to GAME_RC.
GAME_RC=""
wait_game() {
    wait "$GAME_PID"
    GAME_RC=$?
    GAME_PID=""
}

# Takes a screenshot of the game window into the test's output folder.
shot() {
    import -window "$WIN" "$E2E_OUT/$1.png"
    echo "$E2E_OUT/$1.png"
}

# Waits until debug.txt contains the fixed text $1.
wait_log() {
    for _ in $(seq "${2:-200}"); do
        grep -qF -- "$1" "$WORK/debug.txt" 2>/dev/null && return 0
        sleep 0.05
    done
    fail "debug.txt never contained: $1"
}

# Ends a game stuck at a fatal error's message box by closing the box.
dismiss_message_box() {
    for _ in $(seq 200); do
        if pgrep -x xmessage >/dev/null; then
            pkill -x xmessage
            return 0
        fi
        sleep 0.05
    done
    fail "no message box appeared"
}

# Makes the program write its mixed sound (raw unsigned 16-bit stereo at
# 22050 Hz) to the file $1 instead of a sound card. Allegro reads allegro.cfg
# beside the executable, so the program runs from a copy in the game folder.
capture_sound() {
    cp "$QUILL_BIN" "$WORK/quillhaven"
    QUILL_BIN="$WORK/quillhaven"
    cat >"$WORK/allegro.cfg" <<CFG
[sound]
digi_card = ALSA
midi_card = 0
alsa_device = file:'$1',raw
sound_freq = 22050
CFG
}

# True when the screenshot $1 shows the title picture in the part of the
# game view that neither menu page draws over (x 50-449, y 340-459).
title_shown() {
    convert "$1" -crop 400x120+50+340 +repage "PNG24:$WORK/.title_shown.png"
    convert "$WORK/data/Title.png" -crop 400x120+50+340 +repage -background black -flatten \
        "PNG24:$WORK/.title_want.png"
    [ "$(compare -metric AE "$WORK/.title_want.png" "$WORK/.title_shown.png" null: 2>&1)" = 0 ]
}

# Waits until the title screen is shown; the screenshot's path goes to
# TITLE_SHOT.
TITLE_SHOT=""
wait_title() {
    for _ in $(seq 80); do
        TITLE_SHOT=$(shot "${1:-title}")
        title_shown "$TITLE_SHOT" && return 0
        sleep 0.25
    done
    fail "the title screen did not show"
}

# From the title's main menu with "new game" chosen: Z opens the profile
# page and Z there starts a new game.
title_new_game() {
    wait_title
    press z
    sleep 0.3
    press z
}

# Escape leaves the game for the title screen; Escape there ends the program.
leave_game_and_quit() {
    press Escape
    wait_title title_again
    press Escape
}

# True when pixel ($2, $3) of the screenshot $1 has the colour $4 (RRGGBB).
pixel_is() {
    local c
    c=$(convert "$1" -format "%[hex:p{$2,$3}]" info:)
    [ "${c:0:6}" = "$4" ]
}

# True when the 16 x 16 square at ($2, $3) of the screenshot $1 shows the
# parts sheet's cell at ($4, $5); its mask-coloured pixels show what lies
# below.
part_shown() {
    convert "$WORK/DEBUG/parts.png" -crop "16x16+$4+$5" +repage -transparent '#FF00FF' \
        "PNG32:$WORK/.part.png"
    convert "$1" -crop "16x16+$2+$3" +repage "PNG24:$WORK/.part_shown.png"
    convert "$WORK/.part_shown.png" "$WORK/.part.png" -composite "PNG24:$WORK/.part_want.png"
    [ "$(compare -metric AE "$WORK/.part_want.png" "$WORK/.part_shown.png" null: 2>&1)" = 0 ]
}

# What a screenshot shows: the map editor (its panel's selected "Layer 1"
# box), the entity editor (its panel's backdrop) or a game with the debug
# panel all in place.
map_editor_shown() { part_shown "$1" 850 540 144 0; }
entity_editor_shown() { pixel_is "$1" 1200 30 182041; }
game_shown() { pixel_is "$1" 1200 30 232A3D && pixel_is "$1" 1100 400 232A3D; }

# Polls screenshots named $1 until the check $2 holds for one; echoes it.
wait_for() {
    local out
    for _ in $(seq 80); do
        out=$(shot "$1")
        "$2" "$out" && { echo "$out"; return 0; }
        sleep 0.25
    done
    fail "$1: never $2"
}

# Escape from a game to its title. For 50 of its ticks after an editor or
# the debug menu closes the game ignores Escape, so it is pressed until the
# title shows.
escape_to_title() {
    for _ in $(seq 10); do
        press Escape
        for _ in $(seq 12); do
            title_shown "$(shot title_again)" && return 0
            sleep 0.25
        done
    done
    fail "Escape never returned to the title"
}
