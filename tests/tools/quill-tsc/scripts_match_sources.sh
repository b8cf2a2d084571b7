#!/bin/sh
# Every plain script assets/scripts/NAME.txt, encoded by quill-tsc, equals the
# committed game/data/NAME.tsc byte for byte (subfolders map alike, so
# assets/scripts/Stage/X.txt belongs to game/data/Stage/X.tsc).
set -u
sources="$QUILL_SOURCE/assets/scripts"
stored="$QUILL_SOURCE/game/data"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

status=0
count=0
for rel in $(cd "$sources" && find . -name '*.txt' | sed 's|^\./||' | sort); do
    count=$((count + 1))
    tsc="$stored/${rel%.txt}.tsc"
    if [ ! -f "$tsc" ]; then
        echo "FAIL: assets/scripts/$rel has no game/data/${rel%.txt}.tsc"
        status=1
        continue
    fi
    "$QUILL_TSC" encode "$sources/$rel" -o "$tmp/out.tsc" || { status=1; continue; }
    if ! cmp -s "$tmp/out.tsc" "$tsc"; then
        echo "FAIL: game/data/${rel%.txt}.tsc does not match assets/scripts/$rel;" \
             "re-encode it with: quill-tsc encode assets/scripts/$rel -o game/data/${rel%.txt}.tsc"
        status=1
    fi
done
[ "$count" -gt 0 ] || { echo "FAIL: no scripts under assets/scripts"; exit 1; }
# Every stage script compiles cleanly beside the shared scripts, and each
# door's <TRA lands on an event of the stage it loads.
data="$QUILL_SOURCE/game/data"
for stage in "$data"/Stage/*.tsc; do
    "$QUILL_TSC" check --table "$data/dsmap.bin" "$data/Head.tsc" "$stage" "$data/ArmsItem.tsc" >"$tmp/check.txt" ||
        { echo "FAIL: $(basename "$stage"):"; cat "$tmp/check.txt"; status=1; }
done
[ "$status" = 0 ] && echo "PASS: $count script(s) match"
exit $status
