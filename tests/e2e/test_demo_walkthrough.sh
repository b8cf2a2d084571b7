# The demo game played with real keys. From a new game: the opening message
# is passed, the courier walks to the loft's door and goes through it into
# Quillhaven Square, and steps along the square until talking to a
# townsperson opens the message box. From File 2, in the tide caves: the
# hanging bat above the path hangs still until the courier passes below it,
# then drops and flies after the courier.
. "$(dirname "$0")/lib.sh"
e2e_setup
GAME_TIME_LIMIT=170

# The hanging bat's cells on the caves' sheet in two colours no other
# picture uses: its hanging frames (columns 0-1) and its flying frames
# (columns 2-4), every facing row.
HANG='#F01288'
FLY='#12E0F0'
convert "$WORK/data/npc/NpcCave.png" -fill "$HANG" -draw "rectangle 0,160 63,255" \
    -fill "$FLY" -draw "rectangle 64,160 159,255" "PNG32:$WORK/data/npc/NpcCave.png" ||
    fail "marking the bat's cells"

# Pixels of one colour in the game view.
pixels() {
    convert "$1" -crop 640x480+0+0 +repage -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:round(mean*w*h)]' info:
}
# White pixels in the message box's text area.
text_pixels() {
    convert "$1" -crop 460x84+97+340 +repage -fill black +opaque white \
        -format '%[fx:round(mean*w*h)]' info:
}
# True when the screenshot shows the square: the town at night is blue
# where the loft's wooden walls are brown.
square_shown() {
    [ "$(convert "$1" -crop 640x480+0+0 +repage -format '%[fx:mean.b > mean.r + 0.03]' info:)" = 1 ]
}

start_game
title_new_game
sleep 2
# Z held types the opening message fast; a fresh press passes each of its
# three waits.
for _ in 1 2 3; do
    hold_key z; sleep 4; release_key z; sleep 0.3; press z; sleep 0.5
done
loft=$(shot loft)
[ "$(text_pixels "$loft")" = 0 ] || fail "the opening message is still shown"
square_shown "$loft" && fail "the loft looks like the square"

# The door stands a step or two from the loft's end wall: step back from
# the wall until Down at the door leads out.
hold_key Right; sleep 4; release_key Right
sleep 0.5
square=""
for _ in $(seq 8); do
    press Left 0.1
    sleep 0.6
    press Down
    for _ in $(seq 8); do
        sleep 0.25
        square=$(shot square)
        square_shown "$square" && break 2
    done
done
square_shown "$square" || fail "going through the loft's door did not lead to the square"

# Off the loft's door (Down there would lead back), then step right until
# a townsperson is in reach and answers.
press Right 0.3
talked=0
for _ in $(seq 30); do
    press Right 0.08
    sleep 0.3
    press Down
    sleep 1.5
    talk=$(shot talk)
    if [ "$(text_pixels "$talk")" -gt 50 ]; then
        talked=1
        break
    fi
done
[ "$talked" = 1 ] || fail "no townsperson in the square started a message"
hold_key z; sleep 3; release_key z
for _ in 1 2 3; do press z; sleep 0.5; done

# Back to the title, left as it was on the profile list: X returns to the
# menu, "Load Game" and File 2 continue in the tide caves.
press Escape
wait_title title_again
press x
sleep 0.3
press Down
sleep 0.3
press z
sleep 0.3
press Down
sleep 0.3
press z
sleep 3
before=$(shot caves_before)
[ "$(pixels "$before" "$HANG")" -gt 100 ] || fail "no hanging bat in view in the caves"
[ "$(pixels "$before" "$FLY")" = 0 ] || fail "a bat flies before the courier passed below"
# The bat hangs three tiles to the left of File 2's place: walk under it and on.
hold_key Left; sleep 1.2; release_key Left
flew=0
for _ in $(seq 20); do
    sleep 0.25
    after=$(shot caves_after)
    if [ "$(pixels "$after" "$FLY")" -gt 100 ]; then
        flew=1
        break
    fi
done
[ "$flew" = 1 ] || fail "the hanging bat did not drop after the courier passed below"
leave_game_and_quit
wait_game
