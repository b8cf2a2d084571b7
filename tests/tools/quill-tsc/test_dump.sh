#!/bin/sh
# "quill-tsc dump" prints a fixture's compiled events exactly as expected,
# from the plain text and from its scrambled form alike.
set -u
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$QUILL_TSC" dump dump_sample.txt >"$tmp/plain.out" || { echo "FAIL: dump exited $?"; exit 1; }
diff -u dump_sample.expected "$tmp/plain.out" || { echo "FAIL: dump of the plain text differs"; exit 1; }

"$QUILL_TSC" encode dump_sample.txt -o "$tmp/sample.tsc" || { echo "FAIL: encode"; exit 1; }
"$QUILL_TSC" dump "$tmp/sample.tsc" >"$tmp/scrambled.out"
diff -u dump_sample.expected "$tmp/scrambled.out" || { echo "FAIL: dump of the .tsc differs"; exit 1; }
echo PASS
