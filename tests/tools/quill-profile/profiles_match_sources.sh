#!/bin/sh
# The shipped profiles are what their sources in assets/profiles/ make, and
# every profile the game folder ships has a source.
set -u
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

found=0
for source in "$QUILL_SOURCE"/assets/profiles/*.txt; do
    name=$(basename "$source" .txt)
    found=$((found + 1))
    "$QUILL_PROFILE" make "$source" -o "$tmp/$name.dat" || fail "make $source"
    cmp -s "$tmp/$name.dat" "$QUILL_SOURCE/game/$name.dat" ||
        fail "game/$name.dat differs from assets/profiles/$name.txt (rebuild it with quill-profile make)"
done
[ "$found" = 2 ] || fail "expected the sources of prof1 and prof2, found $found"
for dat in "$QUILL_SOURCE"/game/prof*.dat; do
    [ -f "$QUILL_SOURCE/assets/profiles/$(basename "$dat" .dat).txt" ] || fail "$dat has no source"
done
[ -e "$QUILL_SOURCE/game/prof3.dat" ] && fail "game/prof3.dat is shipped; the third profile stays empty"
echo PASS
