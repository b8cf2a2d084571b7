#!/bin/sh
# stage-builder's less common paths: escaped name bytes and hexadecimal map
# rows survive a round trip, and malformed sources end with a message naming
# the file and line, exit code 1 and no output file.
#
# Environment (set by CTest): STAGE_BUILDER.
set -u
builder="$STAGE_BUILDER"
work=$(mktemp -d /tmp/quill-builder.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

# A name with a backslash, a '#', a trailing blank and bytes after its NUL.
printf 'stage 0\ntileset: a\\\\b\\x23c\\x20\nfilename: Ab\\x00gName\nname: \\xFFx\nscroll: -3\n' >table.txt
"$builder" table table.txt -o t.bin || fail "the escaped table does not build"
[ "$(od -An -tx1 -j4 -N7 t.bin | tr -d ' ')" = 615c6223632000 ] || fail "tileset bytes $(od -An -tx1 -j4 -N7 t.bin)"
[ "$(od -An -tx1 -j20 -N8 t.bin | tr -d ' ')" = 416200674e616d65 ] || fail "filename bytes $(od -An -tx1 -j20 -N8 t.bin)"
"$builder" dump-table t.bin -o again.txt && "$builder" table again.txt -o t2.bin && cmp -s t.bin t2.bin ||
    fail "the escaped table does not survive a round trip"

# A layer of 200 distinct tiles is dumped as hexadecimal rows.
{
    echo "map 200 2"
    echo "layer 1"
    awk 'BEGIN { for (y = 0; y < 2; y++) { printf "%%"; for (x = 0; x < 200; x++) printf " %02X", (x + y) % 256; print "" } }'
} >wide.pxm.txt
"$builder" map wide.pxm.txt -o wide.pxm || fail "hexadecimal rows do not build"
"$builder" dump wide.pxm -o wide-again.txt && grep -q '^% 00 01 02' wide-again.txt || fail "the dump does not use hexadecimal rows"
"$builder" map wide-again.txt -o wide2.pxm && cmp -s wide.pxm wide2.pxm || fail "hexadecimal rows do not survive a round trip"

# Auto tiles add 1, 2, 4 and 8 for joining neighbours above, right, below
# and left: other auto tiles, the layer's join characters and the outside.
printf 'map 4 3\nkey . 0\nlayer 2\nauto # 32\nkey s 52\njoin s  # a slope\n|.##.|\n|.#s.|\n|####|\nlayer 3\nkey s 9\n|s...|\n|....|\n|....|\n' >auto.pxm.txt
"$builder" map auto.pxm.txt -o auto.pxm || fail "auto tiles do not build"
[ "$(od -An -tu1 -j32 -N12 auto.pxm | tr -s ' ' | sed 's/^ //')" = "0 39 45 0 0 39 52 0 46 47 47 46" ] ||
    fail "auto tiles chose $(od -An -tu1 -j32 -N12 auto.pxm)"
[ "$(od -An -tu1 -j44 -N1 auto.pxm | tr -d ' ')" = 9 ] || fail "a later layer kept the auto keys"

# Numbers are decimal even with leading zeros; only 0x makes them hexadecimal.
printf 'map 010 08\nkey # 010\nkey o 0x10\nlayer 0\n' >zeros.pxm.txt
for row in 1 2 3 4 5 6 7 8; do printf '|#o########|\n' >>zeros.pxm.txt; done
"$builder" map zeros.pxm.txt -o zeros.pxm || fail "numbers with leading zeros do not build"
[ "$(od -An -tu1 -j4 -N6 zeros.pxm | tr -s ' ' | sed 's/^ //')" = "10 0 8 0 10 16" ] ||
    fail "leading zeros read as $(od -An -tu1 -j4 -N6 zeros.pxm)"

# expect_error SOURCE OUTPUT MESSAGE: the build fails with MESSAGE.
expect_error() {
    message=$("$builder" map "$1" -o "$2" 2>&1)
    rc=$?
    [ "$rc" = 1 ] || fail "$1: exit code $rc"
    [ "$message" = "$3" ] || fail "$1: said \"$message\", expected \"$3\""
    [ ! -e "$2" ] || fail "$1: wrote $2"
}
printf 'map 3 1\nlayer 0\nkey # 1\n|#x#|\n' >bad-key.pxm.txt
expect_error bad-key.pxm.txt bad-key.pxm "bad-key.pxm.txt:4: no key for 'x'"
printf 'map 3 2\nlayer 0\nkey # 1\n|###|\n' >short.pxm.txt
expect_error short.pxm.txt short.pxm "short.pxm.txt:4: layer 0 has 1 rows, expected 2"
printf 'map 3 1\nlayer 0\nkey # 1\n|####|\n' >wide-row.pxm.txt
expect_error wide-row.pxm.txt wide-row.pxm "wide-row.pxm.txt:4: expected |3 characters|"
printf 'map 1 1\nlayer 0\nauto # 250\n|#|\n' >auto-high.pxm.txt
expect_error auto-high.pxm.txt auto-high.pxm "auto-high.pxm.txt:3: an auto tile needs 16 tiles from its base: at most 240"
printf '00 01\n' >few.pxa.txt
expect_error few.pxa.txt few.pxa "few.pxa.txt:1: expected 256 attributes, found 2"
printf '1 2 3 4 5 6\n' >short.pxe.txt
expect_error short.pxe.txt short.pxe "short.pxe.txt:1: expected \"x y flag event kind bits layer\""
printf '# placements\n1 2 3 4 5 6 256\n' >layer.pxe.txt
expect_error layer.pxe.txt layer.pxe "layer.pxe.txt:2: expected \"x y flag event kind bits layer\""

[ "$failed" = 0 ] && echo PASS
exit "$failed"
