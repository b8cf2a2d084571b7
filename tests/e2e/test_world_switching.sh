# Six live worlds: in a game, Equals moves to slot 1, where a game of its own
# starts (slot 1's icon lit); Minus returns to slot 0's game exactly where it
# was; a click on icon 3 switches too; Escape to its title and Escape there
# end the whole program with exit code 0 and the log's closing line.
. "$(dirname "$0")/lib.sh"
e2e_setup

# The player's sheet in one colour no other picture uses, so the sprite can
# be found on screen.
SPRITE='#12F0A0'
convert -size 256x256 "xc:$SPRITE" "PNG24:$WORK/data/MyChar.png" || fail "sprite sheet"
parts="$WORK/DEBUG/parts.png"

sprite_box() {
    convert "$1" -crop 640x480+0+0 +repage -fill black +opaque "$SPRITE" \
        -fill white -opaque "$SPRITE" -format '%@' info:
}

# True when the icon shown for slot $1 is the lit one of the parts sheet.
icon_lit() {
    local y=$((774 - 24 * $1)) x=$((96 + 16 * $1))
    convert "$2" -crop "16x16+1254+$y" +repage "PNG24:$E2E_OUT/shown.png"
    convert "$parts" -crop "16x16+$x+36" +repage -background black -flatten "PNG24:$E2E_OUT/want.png"
    [ "$(compare -metric AE "$E2E_OUT/want.png" "$E2E_OUT/shown.png" null: 2>&1)" = 0 ]
}

# Polls screenshots until slot $1's icon is lit; echoes the last one.
wait_icon() {
    local out
    for _ in $(seq 40); do
        out=$(shot "$2")
        icon_lit "$1" "$out" && { echo "$out"; return 0; }
        sleep 0.25
    done
    fail "slot $1's icon never lit"
}

# Waits until two screenshots half a second apart show the sprite in the same
# place (the camera has settled); echoes the last one.
wait_settled() {
    local previous="" out box
    for _ in $(seq 30); do
        sleep 0.5
        out=$(shot "$1")
        box=$(sprite_box "$out")
        [ "$box" = "$previous" ] && [ "$box" != "0x0+0+0" ] && { echo "$out"; return 0; }
        previous=$box
    done
    fail "$1: the view never came to rest"
}

# Polls screenshots until the game view differs from the picture $1 in more
# than 3000 pixels (another world is shown); echoes the last one.
wait_view_change() {
    local out changed=0
    convert "$1" -crop 640x480+0+0 +repage "$WORK/.reference.png"
    for _ in $(seq 40); do
        out=$(shot "$2")
        convert "$out" -crop 640x480+0+0 +repage "$WORK/.now.png"
        changed=$(compare -metric AE "$WORK/.reference.png" "$WORK/.now.png" null: 2>&1) || true
        [ "$changed" -gt 3000 ] && { echo "$out"; return 0; }
        sleep 0.25
    done
    fail "$2: the view did not change ($changed pixels)"
}

# Gets through the opening event (X types fast, Z answers its waits) until
# Right moves the player on a settled view.
play_until_control() {
    local before now
    for _ in $(seq 20); do
        before=$(wait_settled "$1") || exit 1
        before=$(sprite_box "$before")
        hold_key Right
        sleep 0.3
        release_key Right
        now=$(sprite_box "$(shot "$1")")
        [ "$now" != "$before" ] && return 0
        hold_key x
        sleep 0.5
        release_key x
        press z
    done
    fail "$1: the player never came under control"
}

start_game
title_new_game
play_until_control slot0
hold_key Right
sleep 0.6
release_key Right
before=$(wait_settled slot0_before) || exit 1
where=$(sprite_box "$before")
echo "slot 0's player: $where"
convert "$before" -crop 640x480+0+0 +repage "$WORK/.before.png"

# Slot 1 shows something else: its title screen, or a fresh game with its
# opening message.
press equal
wait_view_change "$before" slot1_title >/dev/null || exit 1
# Starting a game there (on a title screen Z opens the page, Z again starts a
# new game; in a game the same keys only answer the opening event).
press z
sleep 0.3
press z
play_until_control slot1
slot1=$(wait_settled slot1_game) || exit 1
icon_lit 1 "$slot1" || fail "slot 1's icon went out during its game"
[ "$(sprite_box "$slot1")" != "$where" ] || fail "slot 1 shows slot 0's player where it stood"

press minus
wait_icon 0 back_in_slot0 >/dev/null || exit 1
back=$(wait_settled back_in_slot0) || exit 1
[ "$(sprite_box "$back")" = "$where" ] ||
    fail "slot 0's player is not where it was: $where -> $(sprite_box "$back")"
convert "$back" -crop 640x480+0+0 +repage "$WORK/.back.png"
differing=$(compare -metric AE "$WORK/.before.png" "$WORK/.back.png" null: 2>&1) || true
echo "game view pixels differing after the round trip: $differing"
[ "$differing" -lt 3000 ] || fail "slot 0's view changed: $differing pixels differ"

click 1262 $((774 - 24 * 3 + 8))
# The mouse pointer, drawn over the screen, must not cover the icons.
xdotool mousemove --window "$WIN" 640 400
wait_view_change "$back" slot3 >/dev/null || exit 1
# Slot 3 opens on its title screen; its game lights slot 3's icon.
title_new_game
wait_icon 3 slot3_game >/dev/null || exit 1

# Escape leaves slot 3's game for its title; Escape there ends the program.
leave_game_and_quit
wait_game
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, expected 0"
last=$(grep -v '^$' "$WORK/debug.txt" | tail -n1)
case "$last" in
    *"Execution finished: "*) ;;
    *) fail "the log does not end with the closing line: $last" ;;
esac
grep -q "Can't keep up" "$WORK/debug.txt" && echo "note: the log reports falling behind"
echo PASS
