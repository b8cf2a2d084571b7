# The game rules of the shipped settings, played with real keys: a game in
# the tide caves with two points of life walks back and forth among the
# creatures there (hanging bats, a hopper) until their touches have taken
# the life away; the death message shows, and Z returns to the title screen.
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

# Z passes the message's two boxes; the game then ends at the title.
back=0
for _ in $(seq 20); do
    press z
    sleep 0.5
    if title_shown "$(shot title_after_death)"; then
        back=1
        break
    fi
done
[ "$back" = 1 ] || fail "the death message did not lead back to the title screen"
cmp -s "$WORK/prof3.dat" "$WORK/prof3.before" || fail "dying changed the profile"
press Escape
wait_game
