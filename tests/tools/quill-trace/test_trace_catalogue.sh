#!/bin/sh
# quill-trace on a real stage: the lift rests 151 ticks, rises 512 units a
# tick for 128 ticks, and keeps to its column 4096 units right of its
# placement; the turret facing left fires from its fourth tick, a shot each
# tick beside one flash of its own, the shots flying left at 2303 while the
# turret stays.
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

# Stage 3 now has eight placements, so the traced entity is #8.
out=$("$QUILL_TRACE" --stage 3 --kind 25 --tile 12,10 --ticks 600); rc=$?
[ "$rc" = 0 ] || fail "lift: exit code $rc"
[ "$(echo "$out" | grep -c '^tick ')" = 600 ] || fail "lift: not one line per tick"
[ "$(echo "$out" | awk '{print $7}' | sort -u)" = 102400 ] || fail "lift left its column"
# The y of every tick, as runs of equal steps.
runs=$(echo "$out" | awk 'BEGIN { y = 81920 }
    { d = $9 - y; y = $9; if (NR > 1 && d != last) { print last, n; n = 0 } last = d; n++ }
    END { print last, n }' | tr '\n' ';')
[ "$runs" = "0 151;-512 128;0 152;512 128;0 41;" ] || fail "lift rhythm: $runs"
line=$(echo "$out" | grep '^tick 153 ')
[ "$line" = "tick 153 #8 kind 25 x 102400 y 80896 xVel 0 yVel -512 state 2 actWait 2 animFrame 1 direction 0 condition 0x80 hit 0x0 src 512,160,576,192" ] \
    || fail "lift tick 153: $line"

out=$("$QUILL_TRACE" --stage 3 --kind 44 --tile 12,10 --state 1 --ticks 8 --all --seed 4); rc=$?
[ "$rc" = 0 ] || fail "turret: exit code $rc"
[ "$(echo "$out" | grep -c '^  spawn .* kind 14 list 2 x 98304 y 73728$')" = 5 ] \
    || fail "turret shots: $(echo "$out" | grep spawn)"
# One flash of its own, spawned with the first shot and kept at the muzzle.
[ "$(echo "$out" | grep -c '^  spawn .* kind 50 list 3 x 98304 y 73728$')" = 1 ] || fail "turret flashes"
[ "$(echo "$out" | grep -c '^tick [4-8] #[0-9]* kind 50 x 98304 y 73728 ')" = 5 ] \
    || fail "turret flash left the muzzle"
first=$(echo "$out" | awk '/^tick / { t = $2 } /^  spawn/ { print t; exit }')
[ "$first" = 4 ] || fail "turret first fired on tick $first"
[ "$(echo "$out" | grep '#8 kind 44' | awk '{print $7, $9, $NF}' | sort -u)" = "98304 81920 384,96,448,128" ] \
    || fail "turret moved or changed its picture"
# The first shot: spawned on tick 4, 2303 units further left every tick.
xs=$(echo "$out" | grep '^tick [0-9]* #9 kind 14' | awk '{print $7}' | tr '\n' ' ')
[ "$xs" = "96001 93698 91395 89092 86789 " ] || fail "first shot: $xs"
echo "PASS"
