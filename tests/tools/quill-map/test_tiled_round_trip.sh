#!/bin/sh
# Every stage of the game goes out as a Tiled map, is re-saved by the real
# Tiled program and comes back with its .pxm, .pxe and .pxa unchanged byte
# for byte; Tiled's JSON export of each map shows four tile layers and one
# object per placement.
set -u
fail() { echo "FAIL: $*"; exit 1; }
command -v tiled >/dev/null || fail "tiled is not installed (tools/install-deps.sh installs it)"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp}"
tmp=$(mktemp -d /tmp/quill-map.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
cp -r "$QUILL_SOURCE/game" "$tmp/game"
mkdir "$tmp/maps" "$tmp/saved"

count=$(od -A n -t u4 -N 4 "$tmp/game/data/dsmap.bin" | tr -d ' ')
[ "$count" -gt 0 ] || fail "no stages"
n=0
while [ "$n" -lt "$count" ]; do
    name=$(dd if="$tmp/game/data/dsmap.bin" bs=1 skip=$((4 + 116 * n + 16)) count=16 2>/dev/null | tr -d '\000')
    tileset=$(dd if="$tmp/game/data/dsmap.bin" bs=1 skip=$((4 + 116 * n)) count=16 2>/dev/null | tr -d '\000')
    "$QUILL_MAP" --game "$tmp/game" export "$n" "$tmp/maps/$name.tmx" >/dev/null || fail "export of stage $n"
    tiled --export-map tmx "$tmp/maps/$name.tmx" "$tmp/saved/$name.tmx" 2>/dev/null || fail "Tiled re-saving $name"
    tiled --export-map json "$tmp/maps/$name.tmx" "$tmp/saved/$name.json" 2>/dev/null || fail "Tiled JSON of $name"
    "$QUILL_MAP" --game "$tmp/game" import "$tmp/saved/$name.tmx" "$n" >/dev/null || fail "import of $name"
    for f in "$name.pxm" "$name.pxe" "$tileset.pxa"; do
        cmp -s "$QUILL_SOURCE/game/data/Stage/$f" "$tmp/game/data/Stage/$f" || fail "$f changed in the round trip"
    done
    json=$(tr -d ' \n' <"$tmp/saved/$name.json")
    layers=$(echo "$json" | grep -o '"type":"tilelayer"' | wc -l)
    [ "$layers" = 4 ] || fail "$name: Tiled sees $layers tile layers"
    objects=$(echo "$json" | grep -o '"rotation":' | wc -l)
    placements=$(od -A n -t d2 -j 4 -N 2 "$QUILL_SOURCE/game/data/Stage/$name.pxe" | tr -d ' ')
    [ "$objects" = "$placements" ] || fail "$name: Tiled sees $objects objects for $placements placements"
    echo "$json" | grep -q '"name":"Entities"' || fail "$name: no Entities group in Tiled's view"
    n=$((n + 1))
done
echo "PASS ($count stages)"
