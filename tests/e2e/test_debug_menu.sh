# The debug panel's numbers follow the game, and U opens the debug menu: a
# tile number typed into Set X moves the player there, "Close" returns to the
# game, and an Escape right after closing does not end the game.
. "$(dirname "$0")/lib.sh"
e2e_setup

# The panel's number of the player's tile column, as a picture.
x_number() {
    convert "$1" -crop 56x8+974+44 +repage "$WORK/.$2.png"
    echo "$WORK/.$2.png"
}

same_picture() {
    [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}

# Pixels of the GUI's light colour where the menu's "Close" button stands.
close_button_pixels() {
    convert "$1" -crop 80x20+1126+750 +repage -fill black +opaque '#9FA7C6' \
        -fill white -opaque '#9FA7C6' -format '%[fx:round(mean*w*h)]' info:
}

# Typed text in the field at ($1, $2): its dark pixels. Focus follows the
# mouse to buttons, so the text must be in before the mouse moves on.
wait_field_text() {
    for _ in $(seq 50); do
        n=$(convert "$(shot typing)" -crop 110x12+$(($1 + 2))+$(($2 + 4)) +repage \
            -fill black +opaque '#192142' -fill white -opaque '#192142' \
            -format '%[fx:round(mean*w*h)]' info:)
        [ "$n" -gt 0 ] && return 0
        sleep 0.1
    done
    fail "the text typed into the field at ($1, $2) did not appear"
}

start_game
wait_log "Init Success"
title_new_game
sleep 1
start=$(x_number "$(shot start)" start)

# The opening event holds the player; X types it fast and Z moves it on.
# Once it is over, Right walks the player and the tile number changes.
walked=""
for _ in $(seq 15); do
    hold_key x
    sleep 0.8
    release_key x
    press z
    hold_key Right
    sleep 0.6
    release_key Right
    now=$(x_number "$(shot walking)" walking)
    if ! same_picture "$start" "$now"; then
        walked=$now
        break
    fi
done
[ -n "$walked" ] || fail "the panel's tile column never changed while walking"
cp "$walked" "$WORK/.walked.png"
walked="$WORK/.walked.png"

press u
menu=""
for _ in $(seq 60); do
    sleep 0.1
    out=$(shot menu)
    if [ "$(close_button_pixels "$out")" -gt 20 ]; then
        menu=$out
        break
    fi
done
[ -n "$menu" ] || fail "U did not open the debug menu"

# A button acts once per press, however long it is held.
click 200 730
press 4
wait_field_text 180 720
xdotool mousemove --window "$WIN" 100 730
sleep 0.05
xdotool mousedown 1
sleep 0.5
xdotool mouseup 1
wait_log "Add item 4: items do not exist yet"
sleep 0.3
[ "$(grep -c "Add item 4" "$WORK/debug.txt")" = 1 ] || fail "one press of Add item acted more than once"

# Tile 27, where a new game's player stands, typed into Set X. Escape goes
# to the field that has the focus and leaves the menu open.
click 200 520
press 2
press 7
press Escape
wait_field_text 180 510
click 100 520
moved=""
for _ in $(seq 40); do
    sleep 0.1
    now=$(x_number "$(shot set_x)" set_x)
    if same_picture "$start" "$now"; then
        moved=yes
        break
    fi
done
[ -n "$moved" ] || fail "Set X with 27 did not put the player back on tile 27"
[ "$(close_button_pixels "$(shot still_open)")" -gt 20 ] ||
    fail "the menu closed before Close (Escape in a field must not close it)"

click 1166 760
press Escape
sleep 1.5
kill -0 "$GAME_PID" 2>/dev/null || fail "Escape right after closing the menu ended the game"
after=$(shot after_close)
[ "$(close_button_pixels "$after")" -le 20 ] || fail "the menu is still shown after Close"

# The game runs again: walking changes the tile number once more.
hold_key Left
sleep 0.8
release_key Left
same_picture "$start" "$(x_number "$(shot walking_again)" again)" &&
    fail "the player did not walk after the menu closed"

leave_game_and_quit
wait_game
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, expected 0"
echo PASS
