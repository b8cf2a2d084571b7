#!/bin/sh
# Bad text is refused with the file, the line number and what is wrong, exit
# code 1, and the output file is left as it was.
set -u
cd "$(dirname "$0")"
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

printf 'the previous profile' >"$tmp/out.dat"
while IFS='|' read -r text message; do
    printf "$text" >"$tmp/bad.txt"
    "$QUILL_PROFILE" make "$tmp/bad.txt" -o "$tmp/out.dat" 2>"$tmp/err"
    rc=$?
    [ "$rc" = 1 ] || fail "'$text': exit code $rc"
    [ "$(cat "$tmp/err")" = "$tmp/bad.txt: $message" ] || fail "'$text': message: $(cat "$tmp/err")"
    [ "$(cat "$tmp/out.dat")" = "the previous profile" ] || fail "'$text': the output was touched"
    ls "$tmp" | grep -q tmp && fail "'$text': a temporary file was left"
done <<'CASES'
stage 1\nlevel 3\n|line 2: unknown field "level"
stage 1\nstage 2\n|line 2: stage is given twice
life\n|line 1: life takes one number
life 5 6\n|line 1: life takes one number
# note\n\nlife five\n|line 3: "five" is not a 32-bit number
maxLife 2147483648\n|line 1: "2147483648" is not a 32-bit number
equip 0x100000000\n|line 1: "0x100000000" is not a 32-bit number
x 1 tile 2\n|line 1: x takes a number, or a number and "tiles"
y 300000 tiles\n|line 1: y of 300000 tiles lies outside 32 bits
weapon 8 1 1 0 0 0\n|line 1: weapon slot 8 is outside 0..7
weapon 0 1 1\n|line 1: weapon takes a slot and five numbers: id level spare maxAmmo ammo
weapon 2 1 1 0 0 0\nweapon 2 3 1 0 0 0\n|line 2: weapon slot 2 is given twice
flags 12 8000\n|line 1: flag 8000 is outside 0..7999
flags -1\n|line 1: flag -1 is outside 0..7999
flags 7970\n|line 1: flag 7970 lies in the appearance byte; give that byte's number instead
flags 7991\n|line 1: flag 7991 lies in the icon byte; give that byte's number instead
appearance 128\n|line 1: appearance 128 is outside -128..127
icon -129\n|line 1: icon -129 is outside -128..127
CASES

"$QUILL_PROFILE" make "$tmp/none.txt" -o "$tmp/out.dat" 2>"$tmp/err"
[ $? = 2 ] || fail "an unreadable text did not give exit code 2"
"$QUILL_PROFILE" make 2>/dev/null
[ $? = 2 ] || fail "a wrong command line did not give exit code 2"
echo PASS
