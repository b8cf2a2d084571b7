#!/bin/sh
# An edit made in the Tiled map (one tile changed, one object moved off the
# grid) arrives in the game's files; maps that do not fit a stage are refused
# with a message and nothing written.
set -u
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d /tmp/quill-map.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
cp -r "$QUILL_SOURCE/game" "$tmp/game"
stage=15  # the loft: 40 x 16 tiles, "Town" tileset
pxm="$tmp/game/data/Stage/Loft.pxm"
pxe="$tmp/game/data/Stage/Loft.pxe"
"$QUILL_MAP" --game "$tmp/game" export $stage "$tmp/loft.tmx" >/dev/null || fail "export"

# Layer 1, row 0, column 2 becomes tile 9 (gid 10); the first object (the
# door) moves to x 100.5, y 70, whose centre (116.5, 86) lies on tile 3,2.
awk 'BEGIN { layer = 0 }
     /<layer / { layer++ }
     layer == 1 && /^[0-9]/ && !done { sub(/^[0-9]+,[0-9]+,[0-9]+/, "&X"); sub(/,[0-9]+X/, ",10"); done = 1 }
     /<object id="1"/ { sub(/x="[0-9]+"/, "x=\"100.5\""); sub(/y="[0-9]+"/, "y=\"70\"") }
     { print }' "$tmp/loft.tmx" >"$tmp/edited.tmx"
out=$("$QUILL_MAP" --game "$tmp/game" import "$tmp/edited.tmx" $stage) || fail "import: $out"
[ "$out" = "wrote data/Stage/Loft.pxm and data/Stage/Loft.pxe" ] || fail "import said: $out"
[ "$(od -A n -t u1 -j $((8 + 2)) -N 1 "$pxm" | tr -d ' ')" = 9 ] || fail "the tile did not change"
cmp -s "$pxm" "$QUILL_SOURCE/game/data/Stage/Loft.pxm" && fail "map unchanged"
[ "$(cmp -l "$pxm" "$QUILL_SOURCE/game/data/Stage/Loft.pxm" | wc -l)" = 1 ] || fail "more than one tile changed"
[ "$(od -A n -t d2 -j 6 -N 4 "$pxe" | tr -s ' ')" = " 3 2" ] || fail "door at $(od -A n -t d2 -j 6 -N 4 "$pxe")"
[ "$(cmp -l "$pxe" "$QUILL_SOURCE/game/data/Stage/Loft.pxe" | wc -l)" -le 4 ] || fail "more than the door moved"

# Refusals: each leaves every file as it was.
cp "$pxm" "$tmp/pxm.before"; cp "$pxe" "$tmp/pxe.before"
refused() {
    what=$1 expr=$2 message=$3
    sed "$expr" "$tmp/loft.tmx" >"$tmp/bad.tmx"
    out=$("$QUILL_MAP" --game "$tmp/game" import "$tmp/bad.tmx" $stage 2>&1); rc=$?
    [ "$rc" = 1 ] || fail "$what: exit code $rc"
    [ "$out" = "quill-map: $tmp/bad.tmx: $message; nothing written" ] || fail "$what: said
$out"
    cmp -s "$pxm" "$tmp/pxm.before" && cmp -s "$pxe" "$tmp/pxe.before" || fail "$what: files written"
}
refused "a larger size" '2s/width="40"/width="41"/' \
    'layer "Layer 1" does not have the map'"'"'s size'
refused "a huge size" '2s/width="40" height="16"/width="65535" height="65535"/' \
    'the map'"'"'s size 65535 x 65535 does not fit a stage (1-65535 tiles a side, at most 1048576 tiles)'
refused "a missing layer" '/name="Layer 4"/,/<\/layer>/d' \
    'the map has 3 tile layers; a stage has exactly 4, "Layer 1" to "Layer 4"'
refused "another tileset image" 's/source="Town.tsx"/source="Other.tsx"/' \
    'the tileset Other.tsx cannot be read'
refused "a gid outside the tileset" '6s/^[0-9]*,/300,/' \
    'layer "Layer 1" holds a tile "300,2,2,2,2," outside the tileset (gids 0-256, unflipped)'
refused "a missing property" '0,/name="kind"/{/name="kind"/d}' \
    'object 1 (id 1) lacks an integer property "kind" of -32768 to 32767'
refused "broken XML" 's/<\/map>//' \
    'the map is not valid XML: Start-end tags mismatch at byte '"$(($(wc -c <"$tmp/loft.tmx") - 7))"
"$QUILL_MAP" --game "$tmp/game" import "$tmp/loft.tmx" 99 2>/dev/null; [ $? = 1 ] || fail "stage 99 exists"
"$QUILL_MAP" import "$tmp/loft.tmx" 2>/dev/null; [ $? = 2 ] || fail "usage"
echo PASS
