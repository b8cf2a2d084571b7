#!/bin/sh
# quill-map render: every stage of the demo becomes a PNG of its map's size in
# tiles times 32 pixels, and the index page links every door of the scripts to
# the stage it leads to; bad arguments, missing files and unwritable outputs
# are refused with a message and nothing written.
set -u
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d /tmp/quill-map-render.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
cp -r "$QUILL_SOURCE/game" "$tmp/game"
table="$tmp/game/data/dsmap.bin"
field() {  # field N OFFSET LENGTH: a text field of stage N's entry
    dd if="$table" bs=1 skip=$((4 + 116 * $1 + $2)) count=$3 2>/dev/null | tr -d '\000'
}
u16() { od -A n -t u2 -j "$2" -N 2 "$1" | tr -d ' '; }           # little-endian
be32() { od -A n -t u1 -j "$2" -N 4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }

out=$("$QUILL_MAP" --game "$tmp/game" render --all "$tmp/world") || fail "render --all: $out"
count=$(od -A n -t u4 -N 4 "$table" | tr -d ' ')
[ "$out" = "wrote $count stage pictures and $tmp/world/index.html" ] || fail "render --all said: $out"
[ "$(ls "$tmp/world" | grep -c '\.png$')" = "$count" ] || fail "not one picture per stage: $(ls "$tmp/world")"
index="$tmp/world/index.html"
n=0
while [ "$n" -lt "$count" ]; do
    file=$(field $n 16 16)
    png="$tmp/world/$n-$file.png"
    pxm="$tmp/game/data/Stage/$file.pxm"
    [ -f "$png" ] || fail "no $n-$file.png"
    w=$(u16 "$pxm" 4) h=$(u16 "$pxm" 6)
    [ "$(be32 "$png" 16) x $(be32 "$png" 20)" = "$((w * 32)) x $((h * 32))" ] ||
        fail "$n-$file.png is $(be32 "$png" 16) x $(be32 "$png" 20) for a $w x $h map"
    section=$(sed -n "/<section id=\"stage-$n\">/,/<\/section>/p" "$index")
    echo "$section" | grep -qF "<h2>$n $(field $n 82 34)</h2>" || fail "stage $n: no heading"
    echo "$section" | grep -qF "<p>Map $file, $w &times; $h tiles ($((w * 32)) &times; $((h * 32)) pixels)</p>" ||
        fail "stage $n: no size"
    echo "$section" | grep -qF "<img src=\"$n-$file.png\"" || fail "stage $n: no picture"
    # Each <TRA of the stage's script is a door linking to its stage.
    wanted=$(grep -o '<TRA[0-9]\{4\}' "$QUILL_SOURCE/assets/scripts/Stage/$file.txt" |
             sed 's/<TRA0*\([0-9]\)/\1/' | sort -n | tr '\n' ' ')
    linked=$(echo "$section" | grep '&rarr;' | sed 's/.*href="#stage-\([0-9]*\)".*/\1/' | sort -n | tr '\n' ' ')
    [ "$wanted" = "$linked" ] || fail "stage $n ($file): doors to [$wanted] but links to [$linked]"
    n=$((n + 1))
done
grep -q '&rarr; <a href="#stage-' "$index" || fail "no door links at all"

out=$("$QUILL_MAP" --game "$tmp/game" render 3 "$tmp/caves.png" --scale 0.5 --entities --grid --attributes --layers 012) ||
    fail "render 3: $out"
[ "$out" = "wrote $tmp/caves.png (800 x 320 pixels)" ] || fail "render 3 said: $out"

# Bad arguments: exit code and the first line on stderr; no picture written.
bad() {
    code=$1 message=$2
    shift 2
    rm -f "$tmp/out.png"
    said=$(cd "$tmp" && "$QUILL_MAP" --game "$tmp/game" "$@" 2>&1 >/dev/null); rc=$?
    [ "$rc" = "$code" ] || fail "$*: exit code $rc"
    [ "$(echo "$said" | head -n 1)" = "quill-map: $message" ] || fail "$*: said
$said"
    [ ! -e "$tmp/out.png" ] || fail "$*: wrote a picture"
    [ -z "$(ls "$tmp" | grep '\.tmp$')" ] || fail "$*: left a temporary file"
}
bad 2 'render takes a stage number and a PNG file' render
bad 2 'render takes a stage number and a PNG file' render 15
bad 2 'render takes a stage number and a PNG file' render 15 out.png extra.png
bad 2 'render --all takes one folder' render --all
bad 2 '--scale takes 0.25, 0.5, 1 or 2, not "3"' render 15 out.png --scale 3
bad 2 '--scale takes 0.25, 0.5, 1 or 2, not "1x"' render 15 out.png --scale 1x
bad 2 '--scale needs a value' render 15 out.png --scale
bad 2 '--layers takes the layers to draw as digits 0-3 (such as 0123 or 2), not "04"' render 15 out.png --layers 04
bad 2 '--layers takes the layers to draw as digits 0-3 (such as 0123 or 2), not ""' render 15 out.png --layers ''
bad 2 'unknown option "--shadows"' render 15 out.png --shadows
bad 1 "the stage table has no stage \"$count\" (0-$count exclusive); nothing written" render "$count" out.png
bad 1 "the stage table has no stage \"-1\" (0-$count exclusive); nothing written" render -1 out.png
bad 1 "the stage table has no stage \"x\" (0-$count exclusive); nothing written" render x out.png
bad 1 'cannot write nowhere/out.png; nothing written' render 15 nowhere/out.png
said=$("$QUILL_MAP" --game "$tmp/missing" render 15 "$tmp/out.png" 2>&1); rc=$?
[ "$rc" = 1 ] && [ "$said" = "quill-map: $tmp/missing/data/dsmap.bin cannot be read; nothing written" ] ||
    fail "a missing game folder: exit code $rc, said $said"

# A missing file is named, for one stage and for the whole world, and
# nothing at all is written.
rm "$tmp/game/data/Stage/PrtCave.png"
bad 1 'stage 3 (Caves): data/Stage/PrtCave.png cannot be read as a PNG image; nothing written' render 3 out.png
bad 1 'stage 3 (Caves): data/Stage/PrtCave.png cannot be read as a PNG image; nothing written' render --all world2
[ ! -e "$tmp/world2" ] || fail "render --all made its folder"
cp "$QUILL_SOURCE/game/data/Stage/PrtCave.png" "$tmp/game/data/Stage/"
rm "$tmp/game/data/Stage/Loft.pxe"
bad 1 'stage 15 (Loft): data/Stage/Loft.pxe cannot be read; nothing written' render 15 out.png --entities
"$QUILL_MAP" --game "$tmp/game" render 15 "$tmp/out.png" >/dev/null || fail "placements read without --entities"
bad 1 'stage 15 (Loft): data/Stage/Loft.pxe cannot be read; nothing written' render --all world2
cp "$QUILL_SOURCE/game/data/Stage/Loft.pxe" "$tmp/game/data/Stage/"

# A picture too wide at full size is refused; at half size it is made.
cp "$tmp/game/data/Stage/Loft.pxm" "$tmp/loft.pxm"
{ printf 'PXM \114\004\001\000'; head -c 4400 /dev/zero; } >"$tmp/game/data/Stage/Loft.pxm"
bad 1 'stage 15 (Loft): data/Stage/Loft.pxm is 1100 x 1 tiles: its picture would be 35200 x 32 pixels, where a picture has 1-32767 pixels a side and at most 67108864 in all; nothing written' render 15 out.png
out=$("$QUILL_MAP" --game "$tmp/game" render 15 "$tmp/out.png" --scale 0.5) || fail "a 1100-tile map at half size: $out"
[ "$out" = "wrote $tmp/out.png (17600 x 16 pixels)" ] || fail "a 1100-tile map at half size said: $out"
cp "$tmp/loft.pxm" "$tmp/game/data/Stage/Loft.pxm"

# An output folder that cannot be made: nothing written.
touch "$tmp/plain-file"
bad 1 "cannot write into $tmp/plain-file/world; nothing written" render --all "$tmp/plain-file/world"
echo PASS
