#!/bin/sh
# The demo game can be walked on a new game: the story's every door, from the
# loft to the credits, with only what the courier holds by then; the rewards
# off the path can be reached; the cellar stays shut without the keeper's key;
# the lighthouse stairs and the caves' pools hold no place without a way out.
set -u
fail() { echo "FAIL: $*"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
game="$QUILL_SOURCE/game"
tmp=$(mktemp -d /tmp/quill-reach.XXXXXX)
trap 'rm -rf "$tmp"' EXIT

# Runs a route and expects its exit code and each of the given lines.
route() {
    what=$1 file=$2 code=$3; shift 3
    out=$("$QUILL_REACH" --game "$game" route "$file" 2>&1); rc=$?
    [ "$rc" = "$code" ] || fail "$what: exit code $rc, not $code:
$out"
    for line in "$@"; do
        printf '%s\n' "$out" | grep -qF -- "$line" || fail "$what: no line '$line' in
$out"
    done
}

route "the story" "$here/story_route.txt" 0 \
    "line 7: go 6 500           : event 500 reached in" \
    "flag +10 weapon +2 max life +4" \
    "line 12: go 1 314           : event 314 reached in" \
    "-> stage 8 (Corridor) at tile (2,10)" \
    "line 17: go 11 400          : event 400 reached in" \
    "flag +21 weapon +5" \
    "flag +11" \
    "-> stage 5 (Gardens) at tile (41,11)" \
    "flag +13" \
    "-> stage 7 (Hall) at tile (2,12) flag +30" \
    "line 33: touch 7 600        : event 600 reached in" \
    "line 35: shoot 7 501        : event 501 reached in" \
    "flag +31 flag -32" \
    "flag +12 -> stage 1 (Square) at tile (20,11)" \
    "line 38: need flag 12: has flag 12"

route "the rewards" "$here/rewards_route.txt" 0 \
    "flag +23" "flag +22 max life +3" "line 11: need maxlife 10: has maxlife 10" \
    "line 17: take 10 87         : kind 87 reached in"

# Without the keeper's key the cellar door only says it is locked.
printf 'go 15 310\ngo 1 314\ngo 8 311\n' > "$tmp/no-key.txt"
route "the cellar without the key" "$tmp/no-key.txt" 1 \
    "line 2: go 1 314: event 314 reached in" \
    "line 3: go 8 311: the courier is on stage 1 (Square), not on stage 8" \
    "the route stops at line 3"

# Nothing is shot down without a weapon.
printf 'go 15 310\nshoot 1 500\n' > "$tmp/no-weapon.txt"
route "shooting without a weapon" "$tmp/no-weapon.txt" 1 \
    "line 2: shoot 1 500: the courier has no weapon to shoot event 500 with"

out=$("$QUILL_REACH" --game "$game" traps 2 3 2>&1); rc=$?
[ "$rc" = 0 ] || fail "traps on the stairs and the caves: exit code $rc:
$out"
printf '%s\n' "$out" | grep -q "^stage 3 (Caves): .*, every one leads to a way out$" ||
    fail "the caves: $out"
echo "ok"
