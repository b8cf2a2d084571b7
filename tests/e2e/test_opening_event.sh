# A new game runs the opening event: its message is typed into the framed box
# character by character, Z advances it through its three waits (each new
# box starts empty), and when the event ends the box closes and the player
# obeys the keys again: it walks and jumps.
. "$(dirname "$0")/lib.sh"
e2e_setup

# The player's sheet in one colour no other picture uses, so the sprite can
# be found on screen.
SPRITE='#12F0A0'
convert -size 256x256 "xc:$SPRITE" "PNG24:$WORK/data/MyChar.png" || fail "sprite sheet"

# White pixels in the text area of the box (three lines of 460 x 20 at 97,
# 340 + 32 k); with a line number 0-2, in that line only.
text_pixels() {
    local geometry=460x84+97+340
    [ $# -gt 1 ] && geometry=460x20+97+$((340 + 32 * $2))
    convert "$1" -crop "$geometry" +repage -fill black +opaque white \
        -format '%[fx:round(mean*w*h)]' info:
}

# Pixels of the frame slice at row $2 of data/TextBox.png that the screenshot
# does not show at screen row $3 (the slice's mask colour is left out).
slice_differences() {
    convert "$1" -crop "488x16+77+$3" +repage "$WORK/.screen.png"
    convert "$WORK/.screen.png" \
        \( "$WORK/data/TextBox.png" -crop "488x16+0+$2" +repage -transparent '#FF00FF' \) \
        -composite "$WORK/.framed.png"
    compare -metric AE "$WORK/.screen.png" "$WORK/.framed.png" null: 2>&1
}

# The top and bottom edges of the box drawn where they belong.
frame_shown() {
    [ "$(slice_differences "$1" 0 320)" = 0 ] && [ "$(slice_differences "$1" 32 432)" = 0 ]
}

# Bounding box of the sprite's colour in the game view.
sprite_box() {
    convert "$1" -crop 640x480+0+0 +repage -fill black +opaque "$SPRITE" \
        -fill white -opaque "$SPRITE" -format '%@' info:
}

# Takes screenshots until the text stops changing (the event waits for a
# key): three alike in a row. Echoes the last one's path.
wait_text_still() {
    local name=$1 previous="" same=0 out count
    for i in $(seq 60); do
        sleep 0.5
        out=$(shot "$name")
        count=$(text_pixels "$out")
        if [ "$count" -gt 0 ] && [ "$count" = "$previous" ]; then
            same=$((same + 1))
            [ "$same" -ge 2 ] && { echo "$out"; return 0; }
        else
            same=0
        fi
        previous=$count
    done
    fail "$name: the text never came to rest"
}

start_game
title_new_game

# Typing: the box is framed and the text grows between two screenshots.
for _ in $(seq 80); do
    first=$(shot typing1)
    [ "$(text_pixels "$first")" -gt 0 ] && break
    sleep 0.25
done
first_count=$(text_pixels "$first")
[ "$first_count" -gt 0 ] || fail "no text appeared in the message box"
frame_shown "$first" || fail "the message box frame is not drawn at (77, 320)"
for _ in $(seq 40); do
    sleep 0.25
    second=$(shot typing2)
    [ "$(text_pixels "$second")" -gt "$first_count" ] && break
done
second_count=$(text_pixels "$second")
[ "$second_count" -gt "$first_count" ] || fail "the text did not grow ($first_count, $second_count)"
echo "typing: $first_count then $second_count text pixels"

# X held types fast while the player has no control; the first wait comes
# with all three lines of the first message on screen.
hold_key x
nod1=$(wait_text_still nod1)
release_key x
for line in 0 1 2; do
    [ "$(text_pixels "$nod1" "$line")" -gt 0 ] || fail "line $line of the first message is empty"
done
frame_shown "$nod1" || fail "the frame is gone at the first wait"

# Control is still with the script: Right does not move the player.
hold_key Right
sleep 1
held=$(shot right_during_event)
release_key Right
[ "$(sprite_box "$held")" = "$(sprite_box "$nod1")" ] ||
    fail "the player moved during the event: $(sprite_box "$nod1") -> $(sprite_box "$held")"
[ "$(text_pixels "$held")" = "$(text_pixels "$nod1")" ] || fail "the text moved on without a key"

# Z: the box is cleared and the second message, two lines, is typed.
press z
hold_key x
nod2=$(wait_text_still nod2)
release_key x
[ "$(text_pixels "$nod2" 0)" -gt 0 ] && [ "$(text_pixels "$nod2" 1)" -gt 0 ] ||
    fail "the second message is not on the first two lines"
[ "$(text_pixels "$nod2" 2)" = 0 ] || fail "the first message was not cleared"
convert "$nod1" -crop 460x20+97+340 +repage "$WORK/.line1.png"
convert "$nod2" -crop 460x20+97+340 +repage "$WORK/.line2.png"
[ "$(compare -metric AE "$WORK/.line1.png" "$WORK/.line2.png" null: 2>&1)" != 0 ] ||
    fail "the second message's first line equals the first message's"

# Z: the third message, the keys, is typed.
press z
hold_key x
nod3=$(wait_text_still nod3)
release_key x
[ "$(text_pixels "$nod3" 0)" -gt 0 ] && [ "$(text_pixels "$nod3" 1)" -gt 0 ] ||
    fail "the third message is not on the first two lines"

# Z again ends the event: the box closes.
press z
for _ in $(seq 40); do
    sleep 0.25
    ended=$(shot ended)
    frame_shown "$ended" || break
done
frame_shown "$ended" && fail "the message box is still shown after the event ended"

# The player obeys Right again.
before=$(sprite_box "$ended")
hold_key Right
for _ in $(seq 40); do
    sleep 0.25
    walking=$(shot walking)
    [ "$(sprite_box "$walking")" != "$before" ] && break
done
release_key Right
after=$(sprite_box "$walking")
[ "$after" != "$before" ] || fail "Right did not move the player after the event ($before)"
echo "player: $before -> $after"

# Z makes the player jump: the sprite rises above where it stood.
sleep 0.5
standing=$(sprite_box "$(shot standing)")
stand_y=${standing##*+}
hold_key z
risen=""
for _ in $(seq 20); do
    sleep 0.05
    box=$(sprite_box "$(shot jumping)")
    [ "${box##*+}" -lt "$stand_y" ] && { risen=$box; break; }
done
release_key z
[ -n "$risen" ] || fail "Z did not make the player jump (standing at $standing)"
echo "jump: $standing -> $risen"

leave_game_and_quit
wait_game
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, expected 0"
echo PASS
