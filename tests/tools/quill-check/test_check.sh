#!/bin/sh
# quill-check is clean on the game folder; each problem planted in a copy of
# it is reported with its file and the run exits 1; bad usage exits 2.
set -u
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d /tmp/quill-check.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
game="$QUILL_SOURCE/game"

out=$("$QUILL_CHECK" "$game" 2>/dev/null); rc=$?
[ "$rc" = 0 ] || fail "the game folder: exit code $rc:
$out"
"$QUILL_CHECK" a b 2>/dev/null; [ $? = 2 ] || fail "two folders are bad usage"
"$QUILL_CHECK" "$tmp/none" 2>/dev/null; [ $? = 2 ] || fail "a missing folder is bad usage"

# Runs the checker on a fresh copy changed by the given shell command and
# expects exactly the given report.
planted() {
    what=$1 change=$2 expected=$3
    rm -rf "$tmp/g"; cp -r "$game" "$tmp/g"
    (cd "$tmp/g" && eval "$change") || fail "$what: planting failed"
    out=$("$QUILL_CHECK" "$tmp/g" 2>/dev/null); rc=$?
    [ "$rc" = 1 ] || fail "$what: exit code $rc"
    [ "$out" = "$expected" ] || fail "$what: report
$out
expected
$expected"
}

# As planted, but the report must hold each expected line among others.
planted_among() {
    what=$1 change=$2 expected=$3
    rm -rf "$tmp/g"; cp -r "$game" "$tmp/g"
    (cd "$tmp/g" && eval "$change") || fail "$what: planting failed"
    out=$("$QUILL_CHECK" "$tmp/g" 2>/dev/null); rc=$?
    [ "$rc" = 1 ] || fail "$what: exit code $rc"
    echo "$expected" | while IFS= read -r line; do
        echo "$out" | grep -qxF "$line" || { echo "FAIL: $what: no line
$line
in
$out"; exit 1; }
    done || exit 1
}

# Rewrites a stage script through its plain text: sed expression, file.
edit_script() {
    "$QUILL_TSC" decode "$2" >"$tmp/plain.txt" && sed -i "$1" "$tmp/plain.txt" &&
        "$QUILL_TSC" encode "$tmp/plain.txt" -o "$2"
}

g="$tmp/g"
planted "a missing tileset" "rm data/Stage/PrtHall.png" \
"$g/data/dsmap.bin:0: stage 7: its tileset data/Stage/PrtHall.png is missing
$g/data/dsmap.bin:0: stage 14: its tileset data/Stage/PrtHall.png is missing"

# The line of a stage script that first holds the text: stage, text.
script_line() { "$QUILL_TSC" decode "$game/data/Stage/$1.tsc" | grep -n "$2" | head -1 | cut -d: -f1; }
loft_line() { script_line Loft "$1"; }
loft="$g/data/Stage/Loft.tsc"

planted "a <TRA to a missing event" \
    "edit_script 's/<TRA0001:0300:/<TRA0001:0999:/' data/Stage/Loft.tsc" \
"$loft:$(loft_line 'TRA0001:0300'): <TRA jumps to event 999, which neither stage 1's script nor the shared scripts define"

planted "an unknown command" \
    "edit_script 's/Let him dream\./Let him dream.<XYZ0001/' data/Stage/Loft.tsc" \
"$loft:$(loft_line 'Let him dream'): unrecognised command \"<XYZ\" in event 500"

planted "a long text line" \
    "edit_script 's/Let him dream\./Let him dream of the lamp./' data/Stage/Loft.tsc" \
"$loft:$(loft_line 'Let him dream'): text line is wider than the message box (41 characters)"

# The first placement of the loft: kind at byte 14, its tile at bytes 6-9.
tile=$(od -A n -t d2 -j 6 -N 4 "$game/data/Stage/Loft.pxe" | awk '{print $1 "," $2}')
planted "a placement of kind 400" \
    "printf '\220\001' | dd of=data/Stage/Loft.pxe bs=1 seek=14 conv=notrunc 2>/dev/null" \
"$g/data/Stage/Loft.pxe:0: placement 0 at tile $tile: kind 400 is outside 0-360"

lines=$(wc -l <"$game/DEBUG/entityInfo.txt")
planted "a broken entity-info line" \
    "printf '#12 Lamp 1:2;3:4 Scenery:Lights ;\n' >>DEBUG/entityInfo.txt" \
"$g/DEBUG/entityInfo.txt:$((lines + 1)): Check entityInfo.txt -> Bad semicolon"

planted "a picture outside its sheet" \
    "printf '#16 SavePoint 600:0:700:32 Scenery:Props ;\n' >>DEBUG/entityInfo.txt" \
"$g/DEBUG/entityInfo.txt:0: kind 16 (SavePoint): the picture 600:0:700:32 does not lie inside data/npc/NpcSym.png (640 x 480)"

planted_among "an unsafe stage name and a short map" \
    "printf '../x\\000' | dd of=data/dsmap.bin bs=1 seek=$((4 + 116 * 2 + 16)) conv=notrunc 2>/dev/null &&
     head -c 100 data/Stage/Loft.pxm >data/Stage/x.pxm && mv data/Stage/x.pxm data/Stage/Loft.pxm" \
"$g/data/Stage/Gardens.tsc:$(script_line Gardens 'TRA0002:0301'): <TRA jumps to event 301, stage 2's file name \"../x\" is not allowed
$g/data/dsmap.bin:0: stage 2: the file name \"../x\" could lead outside its folder (\"Invalid stage file name\")
$g/data/Stage/Loft.pxm:0: holds 100 bytes, but $(od -A n -t u2 -j 4 -N 2 "$game/data/Stage/Loft.pxm" | tr -d ' ') x $(od -A n -t u2 -j 6 -N 2 "$game/data/Stage/Loft.pxm" | tr -d ' ') tiles take $(($(stat -c %s "$game/data/Stage/Loft.pxm")))"

planted "a profile on a missing stage" \
    "{ printf 'Do041220'; printf '\050\000\000\000'; head -c 600 /dev/zero; } >prof2.dat" \
"$g/prof2.dat:0: continues on stage 40, which the table (16 stages) does not hold"
echo PASS
