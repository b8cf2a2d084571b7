#!/bin/sh
# The content check fails and names each file in the game folder that no
# longer equals what the art sources make: a changed pixel, a changed byte,
# a missing file.
set -e
builder=$1
source=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/game"
cp -r "$source/game/data" "$source/game/DEBUG" "$tmp/game/"

convert "$tmp/game/data/TextBox.png" -fill '#010203' -draw 'point 300,10' \
    PNG24:"$tmp/game/data/TextBox.png"
printf 'Z' | dd of="$tmp/game/data/coure.fon" bs=1 seek=200 conv=notrunc 2>/dev/null
rm "$tmp/game/data/Fade.png"

if "$builder" --check "$source/assets" "$tmp/game" >"$tmp/out.txt"; then
    echo "the check passed although three files drifted"
    exit 1
fi
cat "$tmp/out.txt"
grep -qx "DRIFTED: data/TextBox.png: pixel (300, 10) differs (rebuild with asset-builder)" "$tmp/out.txt"
grep -qx "DRIFTED: data/coure.fon: byte 200 differs (rebuild with asset-builder)" "$tmp/out.txt"
grep -qx "DRIFTED: data/Fade.png: missing or unreadable (rebuild with asset-builder)" "$tmp/out.txt"
test "$(grep -c DRIFTED "$tmp/out.txt")" -eq 3
