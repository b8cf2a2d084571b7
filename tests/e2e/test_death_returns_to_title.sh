# The game rules of the shipped settings, played with real keys: a game in
# the tide caves with two points of life walks back and forth among the
# creatures there (hanging bats, a hopper) until their touches have taken
# the life away; the death message shows, and passing it returns to the
# title's main menu with "Load Game" chosen.
# Dying leaves the profile as it was.
. "$(dirname "$0")/lib.sh"
e2e_setup
GAME_TIME_LIMIT=170

grep -q "^rules = on" "$WORK/settings.cfg" || fail "the shipped settings do not switch the rules on"

# File 3: File 2's place in the caves, between a hanging bat and a hopper,
# with two points of life.
printf 'stage 3\nx 24 tiles\ny 15 tiles\nmaxLife 12\nlife 2\n' >"$WORK/p3.txt"
"$QUILL_BUILD/tools/quill-profile/quill-profile" make "$WORK/p3.txt" -o "$WORK/prof3.dat" ||
    fail "making the profile"
cp "$WORK/prof3.dat" "$WORK/prof3.before"

# White pixels in the message box's text area.
text_pixels() {
    convert "$1" -crop 460x84+97+340 +repage -fill black +opaque white \
        -format '%[fx:round(mean*w*h)]' info:
}

start_game
wait_title
# Load Game, then File 3 (Up from File 1 wraps round to it).
press Down; sleep 0.3
press z; sleep 0.3
press Up; sleep 0.3
press z
sleep 3
[ "$(text_pixels "$(shot caves)")" = 0 ] || fail "a message is shown on arrival"

# Under the hanging bat and on, then back and forth until the creatures'
# touches have taken both points of life.
hold_key Left; sleep 1.2; release_key Left
died=""
for i in $(seq 60); do
    if [ $((i % 2)) = 0 ]; then press Left 0.3; else press Right 0.3; fi
    sleep 0.2
    death=$(shot death)
    if [ "$(text_pixels "$death")" -gt 50 ]; then
        died=1
        break
    fi
done
[ "$died" = 1 ] || fail "the courier never died in the caves"

# Each of the message's two boxes is passed with one Z once its text stands
# still; the game then ends at the title's main menu with "Load Game"
# chosen (no Z reaches the title, which would start a game).
for box in 1 2; do
    previous="" same=0
    for _ in $(seq 60); do
        sleep 0.4
        still=$(shot "box$box")
        convert "$still" -crop 460x84+97+340 +repage "PNG24:$WORK/.text$box.png"
        if [ -n "$previous" ] &&
            [ "$(compare -metric AE "$previous" "$WORK/.text$box.png" null: 2>&1)" = 0 ]; then
            same=$((same + 1))
            [ "$same" -ge 2 ] && break
        else
            same=0
        fi
        cp "$WORK/.text$box.png" "$WORK/.previous$box.png"
        previous="$WORK/.previous$box.png"
    done
    [ "$(text_pixels "$still")" -gt 50 ] || fail "box $box of the death message shows no text"
    press z
done
wait_title title_after_death
# The menu cursor beside "Load Game" (every opaque pixel of the title
# sheet's cursor is on the screen there), and no profile panel.
convert "$TITLE_SHOT" -crop 32x32+16+280 +repage "PNG24:$WORK/.cursor.png"
convert "$WORK/.cursor.png" \( "$WORK/data/Title.png" -crop 32x32+448+0 +repage \
    -transparent '#FF00FF' \) -composite "PNG24:$WORK/.cursor_want.png"
[ "$(compare -metric AE "$WORK/.cursor.png" "$WORK/.cursor_want.png" null: 2>&1)" = 0 ] ||
    fail "the title's cursor is not beside Load Game"
convert "$TITLE_SHOT" -crop 160x128+146+210 +repage "PNG24:$WORK/.menu.png"
convert "$WORK/data/Title.png" -crop 160x128+146+210 +repage "PNG24:$WORK/.menu_want.png"
[ "$(compare -metric AE "$WORK/.menu.png" "$WORK/.menu_want.png" null: 2>&1)" = 0 ] ||
    fail "the title shows the profile page, not its main menu"
cmp -s "$WORK/prof3.dat" "$WORK/prof3.before" || fail "dying changed the profile"
press Escape
wait_game
