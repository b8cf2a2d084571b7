#!/bin/sh
# The committed stage files are what their text sources build: every file
# with a source in assets/stages/ is rebuilt into a temporary folder and must
# equal game/data byte for byte; each binary printed back as text must build
# the same bytes again; and every stage-table entry names files that exist.
#
# Environment (set by CTest): STAGE_BUILDER, QUILL_SOURCE.
set -u
builder="$STAGE_BUILDER"
root="$QUILL_SOURCE"
work=$(mktemp -d /tmp/quill-content.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=1
}

"$root/tools/stage-builder/build-stages.sh" "$builder" "$root/assets/stages" "$work/data" ||
    { echo "FAIL: the stage sources do not build" >&2; exit 1; }

# Built files against the committed ones.
(cd "$work/data" && find . -type f) | while read -r file; do
    cmp -s "$work/data/$file" "$root/game/data/$file" ||
        echo "FAIL: game/data/${file#./} differs from what its text source builds" >&2
done 2>&1 | grep . >&2 && failed=1

# Dumps build the same bytes back.
"$builder" dump-table "$root/game/data/dsmap.bin" -o "$work/table.txt" &&
    "$builder" table "$work/table.txt" -o "$work/table.bin" &&
    cmp -s "$work/table.bin" "$root/game/data/dsmap.bin" ||
    fail "game/data/dsmap.bin does not survive dump-table and table"
for file in "$root"/game/data/Stage/*.pxm "$root"/game/data/Stage/*.pxa "$root"/game/data/Stage/*.pxe; do
    [ -e "$file" ] || continue
    name=$(basename "$file")
    "$builder" dump "$file" -o "$work/$name.txt" &&
        "$builder" map "$work/$name.txt" -o "$work/again-$name" &&
        cmp -s "$work/again-$name" "$file" ||
        fail "game/data/Stage/$name does not survive dump and map"
done

# Every entry's map, placement, attribute and script files and its pictures
# exist.
"$builder" dump-table "$root/game/data/dsmap.bin" | awk '
    /^stage / { stage = $2 }
    /^tileset: / { print stage, "Stage/" $2 ".pxa"; print stage, "Stage/Prt" $2 ".png" }
    /^filename: / { print stage, "Stage/" $2 ".pxm"; print stage, "Stage/" $2 ".pxe"; print stage, "Stage/" $2 ".tsc" }
    /^bg: / { print stage, $2 ".png" }
    /^npc[12]: / { print stage, "npc/Npc" $2 ".png" }' |
    while read -r stage file; do
        [ -f "$root/game/data/$file" ] || echo "FAIL: stage $stage needs game/data/$file" >&2
    done 2>&1 | grep . >&2 && failed=1

[ "$failed" = 0 ] && echo PASS
exit "$failed"
