#!/bin/sh
# make writes the 1540-byte profile the text describes (fields at their
# offsets, little-endian, everything else zero); dump prints it back in the
# same text, so make of a dump rebuilds the same bytes; a short file dumps
# as zero-filled and tiles count 8192 units.
set -u
cd "$(dirname "$0")"
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$QUILL_PROFILE" make sample.txt -o "$tmp/p.dat" || fail "make sample.txt"
[ "$(stat -c %s "$tmp/p.dat")" = 1540 ] || fail "size $(stat -c %s "$tmp/p.dat")"
"$QUILL_PROFILE" dump "$tmp/p.dat" >"$tmp/dump.txt" || fail "dump"
cmp -s "$tmp/dump.txt" sample.txt || { diff "$tmp/dump.txt" sample.txt; fail "dump differs from the text"; }
"$QUILL_PROFILE" make "$tmp/dump.txt" -o "$tmp/again.dat" || fail "make of the dump"
cmp -s "$tmp/p.dat" "$tmp/again.dat" || fail "make of the dump changed the bytes"

# Every nonzero byte, as offset:value (decimal offset, hexadecimal value).
nonzero=$(od -An -v -tx1 -w1 "$tmp/p.dat" | awk '$1 != "00" { printf "%d:%s ", NR - 1, $1 }')
# stage 3; song 2; x 40960 = 0xA000; y 81920 = 0x14000; maxLife 9; life 6;
# currentWeapon 1; equip 0x21; slot 0 = 2 1 0 0 0; slot 1 = 5 2 0 100 40;
# flag 12 = byte 1 bit 4, 300 = byte 37 bit 4, 7999 = byte 999 bit 7;
# appearance 1 at 540 + 996, icon 2 at 540 + 998.
expected="8:03 12:02 17:a0 21:40 22:01 28:09 32:06 36:01 44:21 56:02 60:01 76:05 80:02 88:64 92:28 541:10 577:10 1536:01 1538:02 1539:80 "
[ "$nonzero" = "$expected" ] || fail "bytes: $nonzero"

# Tiles, negative numbers, signed bytes, no flags, an empty slot that holds
# numbers, a comment and CR LF line ends.
printf 'stage 12 # the boiler run\r\nx 27 tiles\r\ny -2 tiles\r\nequip 0xFFFFFFFF\r\nweapon 7 0 0 0 5 0\r\nflags\r\nappearance -2\r\nicon 127\r\n' >"$tmp/t.txt"
"$QUILL_PROFILE" make "$tmp/t.txt" -o "$tmp/t.dat" || fail "make t.txt"
"$QUILL_PROFILE" dump "$tmp/t.dat" >"$tmp/t.dump" || fail "dump t.dat"
cat >"$tmp/t.expected" <<'TEXT'
stage 12
song 0
x 221184
y -16384
maxLife 0
life 0
currentWeapon 0
equip 0xFFFFFFFF
weapon 7 0 0 0 5 0
flags
appearance -2
icon 127
TEXT
cmp -s "$tmp/t.dump" "$tmp/t.expected" || { diff "$tmp/t.dump" "$tmp/t.expected"; fail "dump of t.dat"; }

# A short file: what is there, then zeros.
head -c 40 "$tmp/p.dat" >"$tmp/short.dat"
"$QUILL_PROFILE" dump "$tmp/short.dat" >"$tmp/short.dump" || fail "dump of a short file"
printf 'stage 3\nsong 2\nx 40960\ny 81920\nmaxLife 9\nlife 6\ncurrentWeapon 1\nequip 0x0\nflags\nappearance 0\nicon 0\n' >"$tmp/short.expected"
cmp -s "$tmp/short.dump" "$tmp/short.expected" || { diff "$tmp/short.dump" "$tmp/short.expected"; fail "dump of a short file"; }

"$QUILL_PROFILE" dump "$tmp/missing.dat" >/dev/null 2>"$tmp/err"
[ $? = 2 ] || fail "a missing file did not give exit code 2"
grep -q "cannot read $tmp/missing.dat" "$tmp/err" || fail "message: $(cat "$tmp/err")"
echo PASS
