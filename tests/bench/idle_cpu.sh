#!/bin/bash
# Measures the CPU time the game uses over 10 seconds of an idle game under
# Xvfb and prints CPU/wall.
# Usage: tests/bench/idle_cpu.sh [build-dir] [seconds] [title|loft|square|caves]
#   title   the title screen over the harbour (the default)
#   loft    a new game, standing in the loft
#   square  File 1 continued, standing in Quillhaven Square (the stage with
#           the most placements)
#   caves   File 2 continued, standing in the tide caves (drips and bats)
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)  # the game runs in another folder
SECONDS_TO_MEASURE=${2:-10}
PLACE=${3:-title}
case "$PLACE" in
title) keys="" ;;
loft) keys="z z" ;;
square) keys="Down z z" ;;
caves) keys="Down z Down z" ;;
*) echo "unknown place: $PLACE" >&2; exit 2 ;;
esac
WORK=$(mktemp -d /tmp/quill-bench.XXXXXX)
cp -r "$ROOT/game/." "$WORK/"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/.display" 2>/dev/null &
XVFB=$!
GAME=""
trap 'kill $XVFB 2>/dev/null; kill -9 $GAME 2>/dev/null; wait $GAME 2>/dev/null; rm -rf "$WORK"' EXIT
while [ ! -s "$WORK/.display" ]; do sleep 0.05; done
export DISPLAY=":$(head -n1 "$WORK/.display")"
(cd "$WORK" && exec "$BUILD/quillhaven" >"$WORK/.output" 2>&1) &
GAME=$!
sleep 2  # start-up
for key in $keys; do
    xdotool keydown "$key"; sleep 0.05; xdotool keyup "$key"; sleep 0.5
done
[ -z "$keys" ] || sleep 2  # the stage loads
ticks=$(getconf CLK_TCK)
cpu_ticks() {
    # The fields after the command name, which is in parentheses and may
    # hold blanks: utime and stime are the 12th and 13th of them.
    local stat
    stat=$(cat "/proc/$GAME/stat" 2>/dev/null) ||
        { echo "the game (pid $GAME) has ended:" >&2; cat "$WORK/.output" >&2; exit 1; }
    echo "${stat##*) }" | awk '{print $12 + $13}'
}
before=$(cpu_ticks)
sleep "$SECONDS_TO_MEASURE"
after=$(cpu_ticks)
awk -v p="$PLACE" -v c="$((after - before))" -v t="$ticks" -v s="$SECONDS_TO_MEASURE" \
    'BEGIN { printf "idle game (%s): %.2f s CPU over %d s wall = %.1f%% of one core\n", p, c / t, s, 100 * c / t / s }'
