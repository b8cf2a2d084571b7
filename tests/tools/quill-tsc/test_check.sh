#!/bin/sh
# "quill-tsc check" reports unrecognised commands with line and column,
# events defined twice and jumps to missing events, and exits 1 for them;
# clean scripts exit 0, and jumps may land in another file given.
set -u
cd "$(dirname "$0")"
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d /tmp/quill-check.XXXXXX)
trap 'rm -rf "$tmp"' EXIT

out=$("$QUILL_TSC" check check_problems.txt); rc=$?
[ "$rc" = 1 ] || fail "problems: exit code $rc, expected 1"
expected='check_problems.txt:2:15: unrecognised command "<XYZ" in event 300
check_problems.txt:5:1: event 300 is defined again and never runs; the first is at check_problems.txt:1:1
check_problems.txt:4:14: <EVE jumps to event 399, which none of the given files defines
1 file(s), 3 event(s), 3 problem(s)'
[ "$out" = "$expected" ] || fail "problems report:
$out"

out=$("$QUILL_TSC" check check_clean.txt); rc=$?
[ "$rc" = 0 ] || fail "clean script: exit code $rc: $out"

out=$("$QUILL_TSC" check check_jump_to_head.txt); rc=$?
[ "$rc" = 1 ] || fail "jumps without the head script: exit code $rc"
echo "$out" | grep -q '^check_jump_to_head.txt:2:1: <FLJ jumps to event 10,' || fail "missing FLJ target: $out"

head="$QUILL_SOURCE/game/data/Head.tsc"
out=$("$QUILL_TSC" check "$head" check_jump_to_head.txt); rc=$?
[ "$rc" = 0 ] || fail "jumps into the head script: exit code $rc: $out"

# The first file given hides a later file's event of the same number.
out=$("$QUILL_TSC" check check_clean.txt check_problems.txt); rc=$?
[ "$rc" = 1 ] || fail "across files: exit code $rc"
echo "$out" | grep -q '^check_problems.txt:1:1: event 300 is defined again and never runs; the first is at check_clean.txt:1:1$' \
    || fail "duplicate across files: $out"

out=$("$QUILL_TSC" check "$head" "$QUILL_SOURCE/game/data/ArmsItem.tsc"); rc=$?
[ "$rc" = 0 ] || fail "the game's shared scripts: exit code $rc: $out"
# With a stage table, a <TRA's event is looked up in the script of the stage
# it loads: stage 1 here is "Other", whose script defines event 700.
mkdir -p "$tmp/data/Stage"
{ printf '\002\000\000\000'; head -c 116 /dev/zero
  printf 'T'; head -c 15 /dev/zero; printf 'Other'; head -c 95 /dev/zero; } >"$tmp/data/dsmap.bin"
printf '#0700\r\n<END\r\n' >"$tmp/other.txt"
"$QUILL_TSC" encode "$tmp/other.txt" -o "$tmp/data/Stage/Other.tsc" || fail "encode"
printf '#0300\r\n<TRA0001:0700:0001:0001\r\n#0301\r\n<TRA0001:0300:0001:0001\r\n#0302\r\n<TRA0002:0700:0001:0001\r\n' >"$tmp/doors.txt"
out=$("$QUILL_TSC" check --table "$tmp/data/dsmap.bin" "$tmp/doors.txt"); rc=$?
[ "$rc" = 1 ] || fail "doors: exit code $rc"
expected="$tmp/doors.txt:4:1: <TRA jumps to event 300, which neither stage 1's script nor the shared scripts define
$tmp/doors.txt:6:1: <TRA jumps to event 700, the table has no stage 2
1 file(s), 3 event(s), 2 problem(s)"
[ "$out" = "$expected" ] || fail "doors report:
$out"
# A <TRA in a shared script may land in that script itself or in the other
# shared one, which stay loaded; never in a stage script given beside them,
# which the <TRA replaces.
mkdir -p "$tmp/shared"
printf '#0800\r\n<TRA0001:0800:0001:0001\r\n#0801\r\n<TRA0001:0900:0001:0001\r\n#0802\r\n<TRA0001:0950:0001:0001\r\n' >"$tmp/shared/Head.txt"
printf '#0950\r\n<END\r\n' >"$tmp/shared/ArmsItem.txt"
printf '#0900\r\n<END\r\n' >"$tmp/shared/Start.txt"
out=$("$QUILL_TSC" check --table "$tmp/data/dsmap.bin" "$tmp/shared/Head.txt" "$tmp/shared/Start.txt" \
      "$tmp/shared/ArmsItem.txt"); rc=$?
[ "$rc" = 1 ] || fail "shared scripts: exit code $rc"
expected="$tmp/shared/Head.txt:4:1: <TRA jumps to event 900, which neither stage 1's script nor the shared scripts define
3 file(s), 5 event(s), 1 problem(s)"
[ "$out" = "$expected" ] || fail "shared scripts report:
$out"
# Message lines: 41 characters show, the 42nd does not; CR LF, <CLR and a new
# <MSG start a fresh line, and text after <CLO is not typed.
line41=$(printf '%041d' 0)
printf '#0400\r\n<MSG%s\r\n%sX<CLR%s<NOD<CLO%sYY<END\r\n#0401\r\n<MSG%s<MSG%sZ<END\r\n' \
    "$line41" "$line41" "$line41" "$line41" "$line41" "$line41" >"$tmp/long.txt"
out=$("$QUILL_TSC" check "$tmp/long.txt"); rc=$?
[ "$rc" = 1 ] || fail "long lines: exit code $rc"
expected="$tmp/long.txt:3:42: text line is wider than the message box (41 characters)
$tmp/long.txt:5:91: text line is wider than the message box (41 characters)
1 file(s), 2 event(s), 2 problem(s)"
[ "$out" = "$expected" ] || fail "long lines report:
$out"
echo PASS
