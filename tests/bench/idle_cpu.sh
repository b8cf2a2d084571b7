#!/bin/bash
# Measures the CPU time the game uses over 10 seconds of an idle game under
# Xvfb and prints CPU/wall. Usage: tests/bench/idle_cpu.sh [build-dir] [seconds]
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$ROOT/build}
SECONDS_TO_MEASURE=${2:-10}
WORK=$(mktemp -d /tmp/quill-bench.XXXXXX)
cp -r "$ROOT/game/." "$WORK/"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/.display" 2>/dev/null &
XVFB=$!
trap 'kill $XVFB 2>/dev/null; kill -9 $GAME 2>/dev/null; rm -rf "$WORK"' EXIT
while [ ! -s "$WORK/.display" ]; do sleep 0.05; done
export DISPLAY=":$(head -n1 "$WORK/.display")"
(cd "$WORK" && exec "$BUILD/quillhaven" >/dev/null 2>&1) &
GAME=$!
sleep 2  # start-up
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$GAME/stat"; }
before=$(cpu_ticks)
sleep "$SECONDS_TO_MEASURE"
after=$(cpu_ticks)
awk -v c="$((after - before))" -v t="$ticks" -v s="$SECONDS_TO_MEASURE" \
    'BEGIN { printf "idle game: %.2f s CPU over %d s wall = %.1f%% of one core\n", c / t, s, 100 * c / t / s }'
