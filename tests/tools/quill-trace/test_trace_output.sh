#!/bin/sh
# quill-trace on a real stage of the game: the hopping watcher set to state 2
# jumps on the ninth tick with sound 21 and lands with sound 22; the
# scripted character dashing left into the cave wall bounces with sound 18
# and four smoke puffs; bad options print the usage and exit 2. The tool
# leaves the game folder as it was.
set -u
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d /tmp/quill-trace.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
cp -r "$QUILL_SOURCE/game" "$tmp/game"
cd "$tmp"
# The caves keep only their first eight placements (doors, sign and drip
# sources): the game's creatures there would add their own sounds and
# spawns to the trace. A placement file is a 6-byte head, whose count is
# the 16-bit number at offset 4, and 13 bytes per placement.
pxe=game/data/Stage/Caves.pxe
head -c $((6 + 8 * 13)) "$pxe" > "$pxe.new" && mv "$pxe.new" "$pxe"
printf '\010\000' | dd of="$pxe" bs=1 seek=4 conv=notrunc 2>/dev/null
before=$(find game -type f | sort | xargs md5sum)

# Stage 3 (the tide caves) now has eight placements, so the traced entity is #8.
out=$("$QUILL_TRACE" --stage 3 --kind 5 --tile 12,13 --direction 2 --state 2 \
      --player 16,13 --ticks 60 --seed 5); rc=$?
[ "$rc" = 0 ] || fail "watcher: exit code $rc"
[ "$(echo "$out" | grep -c '^tick ')" = 60 ] || fail "watcher: not one line per tick"
line8=$(echo "$out" | grep '^tick 8 ')
[ "$line8" = "tick 8 #8 kind 5 x 98304 y 106560 xVel 0 yVel 64 state 2 actWait 8 animFrame 0 direction 2 condition 0x80 hit 0x8 src 0,128,32,160" ] \
    || fail "watcher tick 8: $line8"
jump=$(echo "$out" | grep -A1 '^tick 9 ')
expected='tick 9 #8 kind 5 x 98560 y 105025 xVel 256 yVel -1471 state 3 actWait 9 animFrame 2 direction 2 condition 0x80 hit 0x8 src 64,128,96,160
  sound 21'
[ "$jump" = "$expected" ] || fail "watcher jump:
$jump"
[ "$(echo "$out" | grep -c '^  sound')" = 2 ] || fail "watcher: sounds: $(echo "$out" | grep sound)"
landing=$(echo "$out" | grep -B1 '^  sound 22' | head -1)
# 47 ticks at 256 units to the right from the jump to the landing.
[ "$landing" = "tick 56 #8 kind 5 x 110336 y 106560 xVel 0 yVel 64 state 1 actWait 0 animFrame 0 direction 2 condition 0x80 hit 0x8 src 0,128,32,160" ] \
    || fail "watcher landing: $landing"

out=$("$QUILL_TRACE" --stage 3 --kind 61 --tile 5,13 --state 30 --ticks 26 --seed 3); rc=$?
[ "$rc" = 0 ] || fail "dash: exit code $rc"
bounce=$(echo "$out" | grep -A5 '^tick 24 ')
expected='tick 24 #8 kind 61 x 7680 y 105536 xVel 512 yVel -960 state 7 actWait 0 animFrame 2 direction 1 condition 0x80 hit 0x1 src 512,96,544,128
  sound 18
  spawn #9 kind 4 list 3 x 6656 y 106496
  spawn #10 kind 4 list 3 x 5120 y 107520
  spawn #11 kind 4 list 3 x 8192 y 106496
  spawn #12 kind 4 list 3 x 6656 y 104960'
[ "$bounce" = "$expected" ] || fail "dash bounce:
$bounce"
# With --all the puffs print too, each within 2048 units of where it began.
all=$("$QUILL_TRACE" --stage 3 --kind 61 --tile 5,13 --state 30 --ticks 24 --seed 3 --all)
[ "$(echo "$all" | grep -c '^tick 24 #')" = 13 ] || fail "--all at tick 24: $(echo "$all" | grep '^tick 24 #')"

# A killed entity prints once with condition 0x0, then no more: the timer
# (kind 3) dies when its count passes 100.
out=$("$QUILL_TRACE" --stage 3 --kind 3 --tile 12,13 --ticks 150)
[ "$(echo "$out" | tail -1)" = "tick 101 #8 kind 3 x 98304 y 106496 xVel 0 yVel 0 state 0 actWait 0 animFrame 0 direction 0 condition 0x0 hit 0x0 src 0,0,0,0" ] \
    || fail "timer end: $(echo "$out" | tail -2)"

for args in "--kind 5 --tile 1,1" "--stage 3 --kind 5" "--stage 3 --kind 361 --tile 1,1" \
            "--stage 3 --all --ticks x" "--stage 3 --all --frobnicate 1" "--stage 3 --tile 2,2 --all" \
            "--stage 99 --all" "--stage 3 --kind 5 --tile 1,1 --seed" \
            "--stage 3 --kind 14 --tile 1,1 --xvel -2147483648"; do
    # shellcheck disable=SC2086
    err=$("$QUILL_TRACE" $args 2>&1 >/dev/null); rc=$?
    [ "$rc" = 2 ] || fail "$args: exit code $rc"
    case "$err" in
        quill-trace:*) ;;
        *) fail "$args: no message: $err" ;;
    esac
done
"$QUILL_TRACE" --stage 3 2>&1 | grep -q '^usage: quill-trace --stage N' || fail "no usage text"

after=$(find game -type f | sort | xargs md5sum)
[ "$before" = "$after" ] || fail "the game folder changed"
echo "PASS"
