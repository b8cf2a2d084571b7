#!/bin/sh
# The demo game holds together: every kind with a routine is brought into
# play somewhere (placed on a stage, made by a script, or made by a routine
# of a kind that is itself in play); every stage but the harbour behind the
# title is reached by following the doors' <TRA from the loft (stage 15),
# every <TRA lands on an event its stage defines, and the square can be
# reached again from every stage; every message line fits the box (40
# characters); and the stored scripts pass `quill-tsc check --table`.
#
# Environment (set by CTest): QUILL_SOURCE, QUILL_TSC.
set -u
root="$QUILL_SOURCE"
stages="$root/assets/stages"
scripts="$root/assets/scripts"
failed=0

# Kinds made by the routines of other kinds: made-kind maker-kinds...
makers='4 7 15 16 17 35 38 146 150
14 44
73 359'

# Stage number and file name of every stage of the table.
table=$(awk '/^stage / { s = $2 } /^filename: / { print s, $2 }' "$stages/stages.txt")

# What brings each kind in: "KIND WHERE" lines.
sources=$(
    echo "$table" | while read -r stage name; do
        [ -f "$stages/$name.pxe.txt" ] &&
            awk -v where="$name" '!/^#/ && NF >= 7 { print $5 + 0, where }' "$stages/$name.pxe.txt"
    done
    find "$scripts" -name '*.txt' | while read -r file; do
        tr -d '\r' < "$file" | grep -oE '<(SNP|INP)[0-9]{4}|<CNP[0-9]{4}:[0-9]{4}' |
            sed -E 's/<(SNP|INP)([0-9]{4})/\2/; s/<CNP[0-9]{4}:([0-9]{4})/\1/' |
            awk -v where="script $(basename "$file" .txt)" '{ print $1 + 0, where }'
    done)
echo "$makers" | while read -r made rest; do
    for maker in $rest; do
        echo "$sources" | grep -q "^$maker " && echo "$made made by kind $maker"
    done
done > /tmp/quill-demo-made.$$
sources=$(printf '%s\n' "$sources"; cat /tmp/quill-demo-made.$$)
rm -f /tmp/quill-demo-made.$$

kinds=$(awk '/^ *[0-9]+ / { print $1 }' "$root/assets/entities/sprite_plan.txt" | sort -un)
for kind in $kinds; do
    where=$(echo "$sources" | awk -v k="$kind" '$1 == k { $1 = ""; print substr($0, 2) }' |
        sort -u | paste -sd, -)
    if [ -z "$where" ]; then
        echo "FAIL: kind $kind has a routine but no stage or script brings it in" >&2
        failed=1
    else
        echo "kind $kind: $where"
    fi
done

# Doors: "FROM TO EVENT" for every <TRA of a stage's script.
doors=$(echo "$table" | while read -r stage name; do
    file="$scripts/Stage/$name.txt"
    [ -f "$file" ] || continue
    tr -d '\r' < "$file" | grep -oE '<TRA[0-9]{4}:[0-9]{4}' |
        sed -E 's/<TRA([0-9]{4}):([0-9]{4})/\1 \2/' |
        awk -v s="$stage" '{ print s, $1 + 0, $2 + 0 }'
done)
defines() {  # stage event: is the event in the stage's script or in Head?
    name=$(echo "$table" | awk -v s="$1" '$1 == s { print $2 }')
    for file in "$scripts/Stage/$name.txt" "$scripts/Head.txt"; do
        [ -f "$file" ] && tr -d '\r' < "$file" | grep -qx "#$(printf %04d "$2")" && return 0
    done
    return 1
}
echo "$doors" | while read -r from to event; do
    [ -n "$from" ] || continue
    defines "$to" "$event" ||
        echo "FAIL: a door of stage $from leads to event $event, which stage $to lacks" >&2
done 2>&1 | grep . >&2 && failed=1

reach() {  # every stage reached from $1 through the doors
    seen=" $1 "
    todo="$1"
    while [ -n "$todo" ]; do
        next=""
        for s in $todo; do
            for t in $(echo "$doors" | awk -v s="$s" '$1 == s { print $2 }'); do
                case "$seen" in *" $t "*) ;; *) seen="$seen$t "; next="$next $t" ;; esac
            done
        done
        todo="$next"
    done
    echo "$seen"
}
from_loft=$(reach 15)
echo "from the loft: $from_loft"
for stage in $(echo "$table" | awk '$1 != 0 { print $1 }'); do
    case "$from_loft" in
    *" $stage "*)
        case "$(reach "$stage")" in
        *" 1 "*) ;;
        *) echo "FAIL: stage $stage has no way back to the square" >&2; failed=1 ;;
        esac ;;
    *) echo "FAIL: stage $stage cannot be reached from the loft" >&2; failed=1 ;;
    esac
done

# Message lines: the text between commands, split at line breaks, outside
# the notes before the first event and after an event's last command.
find "$scripts" -name '*.txt' | sort | while read -r file; do
    tr -d '\r' < "$file" | awk -v file="${file#"$root"/}" '
        /^#[0-9][0-9][0-9][0-9]$/ { inEvent = 1; next }
        !inEvent { next }
        {
            line = $0
            gsub(/<[A-Z0-9+-][A-Z0-9+-][A-Z0-9+-]([0-9][0-9][0-9][0-9](:[0-9][0-9][0-9][0-9])*)?/, "\n", line)
            n = split(line, parts, "\n")
            for (i = 1; i <= n; ++i)
                if (length(parts[i]) > 40)
                    printf "FAIL: %s:%d: a message line of %d characters: %s\n", file, NR, length(parts[i]), parts[i]
            if ($0 ~ /<(END|EVE[0-9]+|TRA[0-9:]+|ESC)$/) inEvent = 0
        }'
done 2>&1 | grep FAIL >&2 && failed=1

# Down starts the event of the first placement in reach, in the order of
# the stage's list. The villagers who wander on their own (kinds 221 and
# 240) come after every other placement that can be inspected, so wherever
# they stroll they never take Down from a door, a sign or a speaker.
inspectable=$(awk '/^ *[0-9]+ / && $2 ~ /Interactable/ { printf " %d", $1 } END { print " " }' \
    "$root/assets/entities/npc_table.txt")
echo "$table" | while read -r stage name; do
    [ -f "$stages/$name.pxe.txt" ] || continue
    awk -v inspectable="$inspectable" -v where="stage $stage ($name)" '
        function hex(s,   n, i, d) {  # a placement bits field, decimal or 0x...
            if (s !~ /^0[xX]/) return s + 0
            n = 0
            for (i = 3; i <= length(s); ++i) {
                d = index("0123456789abcdef", tolower(substr(s, i, 1))) - 1
                n = n * 16 + d
            }
            return n
        }
        /^#/ || NF < 7 { next }
        {
            kind = $5 + 0
            if (kind == 221 || kind == 240) {
                if (!wanderer) wanderer = NR
                next
            }
            if (wanderer && (index(inspectable, " " kind " ") || int(hex($6) / 8192) % 2))
                printf "FAIL: %s: the wandering villager on line %d comes before the inspectable placement on line %d\n", where, wanderer, NR
        }' "$stages/$name.pxe.txt"
done 2>&1 | grep FAIL >&2 && failed=1

# The stored scripts as the game finds them, stage by stage.
data="$root/game/data"
echo "$table" | while read -r stage name; do
    "$QUILL_TSC" check --table "$data/dsmap.bin" "$data/Head.tsc" "$data/Stage/$name.tsc" \
        "$data/ArmsItem.tsc" > /tmp/quill-demo-check.$$ 2>&1 ||
        { echo "FAIL: quill-tsc check --table on stage $stage ($name):" >&2; cat /tmp/quill-demo-check.$$ >&2; }
    rm -f /tmp/quill-demo-check.$$
done 2>&1 | grep . >&2 && failed=1

[ "$failed" = 0 ] && echo PASS
exit "$failed"
