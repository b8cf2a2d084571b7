# The stage-table dialog, typed into with real keys: characters outside ASCII
# in the map name are kept whole as far as they fit its 33 bytes and touch no
# other field; an unsafe file name is refused on Confirm with a message in
# the dialog and never written; with the dialog open the window's close
# button ends the program normally.
. "$(dirname "$0")/lib.sh"
e2e_setup
GAME_TIME_LIMIT=200
table="$WORK/data/dsmap.bin"
cp "$table" "$E2E_OUT/before.bin"

# The dialog's file-name field is white beyond its short text.
dialog_shown() { pixel_is "$1" 1060 670 FFFFFF; }
# Puts the text cursor at the end of the field at height $1.
field_end() {
    click 1060 "$1" 1 0.3
    sleep 0.3
    press End 0.3
}
backspaces() {
    for _ in $(seq "$1"); do
        press BackSpace 0.05
    done
}
message_area() { convert "$1" -crop 480x10+790+778 +repage -format %k info:; }

start_game
title_new_game
wait_for in_game game_shown >/dev/null
press i 0.3
wait_for map_editor map_editor_shown >/dev/null
click 1105 760 1 0.3  # Edit Mapdata
opened=$(wait_for dialog_opened dialog_shown)
[ "$(message_area "$opened")" = 1 ] || fail "the dialog opened with a message"

# The loft's map name "The courier's loft" has 18 of its 33 bytes; fifteen
# more characters fit the field, of which seven two-byte ones fit the entry.
field_end 655
for _ in $(seq 15); do
    xdotool key eacute
    sleep 0.1
done

# "Loft" becomes "../Loft": Confirm refuses it and says why.
field_end 675
backspaces 4
xdotool type --delay 100 "../Loft"
sleep 0.3
click 1200 760 1 0.3  # Confirm
wait_log 'Stage table: refused, "../Loft" is not a safe file name'
refused=$(wait_for refused dialog_shown)
[ "$(message_area "$refused")" != 1 ] || fail "the dialog shows no message"

field_end 675
backspaces 7
xdotool type --delay 100 "Loft"
sleep 0.3
click 1200 760 1 0.3  # Confirm
wait_for dialog_closed map_editor_shown >/dev/null
click 940 760 1 0.3  # Save
wait_log "Saved data/Stage/Loft.pxm"

# Only the map name of the loft's entry (stage 15, bytes 82-115 of its 116
# at 4 + 116 x 15) changed: seven times C3 A9 after its 18 bytes.
cmp -l "$E2E_OUT/before.bin" "$table" >"$E2E_OUT/changed.txt"
start=$((4 + 116 * 15 + 82 + 18 + 1))
expected=""
for i in $(seq 0 13); do
    if [ $((i % 2)) = 0 ]; then value=303; else value=251; fi
    expected="$expected$((start + i)) 0 $value
"
done
awk '{ print $1, $2, $3 }' "$E2E_OUT/changed.txt" >"$E2E_OUT/changed_plain.txt"
printf '%s' "$expected" | cmp -s - "$E2E_OUT/changed_plain.txt" ||
    fail "the table changed otherwise: $(cat "$E2E_OUT/changed.txt")"

# The dialog open again, the close button ends the program.
click 1105 760 1 0.3
wait_for dialog_again dialog_shown >/dev/null
"$QUILL_CLOSE_WINDOW" "$WIN" || fail "could not send the close request"
wait_game
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, expected 0"
grep -v '^$' "$WORK/debug.txt" | tail -n1 | grep -q '^Message: Execution finished: ' ||
    fail "no closing line"
echo PASS
