#!/bin/sh
# decode then encode gives every game script back byte for byte, encode then
# decode gives every plain text back, and a text whose middle byte is NUL
# is refused rather than stored unscrambled, as is a line ending in a bare LF.
set -u
cd "$(dirname "$0")"
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

found=0
for tsc in $(find "$QUILL_SOURCE/game/data" -name '*.tsc' | sort); do
    found=$((found + 1))
    "$QUILL_TSC" decode "$tsc" >"$tmp/plain" || fail "decode $tsc"
    "$QUILL_TSC" encode "$tmp/plain" -o "$tmp/again.tsc" || fail "encode $tsc"
    cmp -s "$tsc" "$tmp/again.tsc" || fail "decode/encode changed $tsc"
done
[ "$found" -ge 2 ] || fail "only $found game scripts found"

for txt in *.txt "$QUILL_SOURCE"/assets/scripts/*.txt; do
    "$QUILL_TSC" encode "$txt" -o "$tmp/x.tsc" || fail "encode $txt"
    cmp -s "$txt" "$tmp/x.tsc" && fail "encoding left $txt unscrambled"
    "$QUILL_TSC" decode "$tmp/x.tsc" | cmp -s - "$txt" || fail "encode/decode changed $txt"
done

printf 'ab\000cd' >"$tmp/nul.txt"
"$QUILL_TSC" encode "$tmp/nul.txt" -o "$tmp/nul.tsc" 2>"$tmp/err" && fail "a NUL key was accepted"
grep -q 'middle position 2 is NUL' "$tmp/err" || fail "message: $(cat "$tmp/err")"
[ -e "$tmp/nul.tsc" ] && fail "a refused encode wrote its output"
printf '#0200\r\n<KEY<MSGOne\r\ntwo\nthree<END\r\n' >"$tmp/lf.txt"
"$QUILL_TSC" encode "$tmp/lf.txt" -o "$tmp/lf.tsc" 2>"$tmp/err" && fail "a bare LF was accepted"
grep -q 'line 3 ends in LF without CR' "$tmp/err" || fail "message: $(cat "$tmp/err")"
[ -e "$tmp/lf.tsc" ] && fail "a refused encode wrote its output"
echo PASS
