# Keys chosen in settings.cfg: with jump on Space and leave on Q, Space
# confirms on the title screen, advances the opening message and makes the
# courier jump, while Z no longer does; Escape no longer leaves the game and
# Q leaves it and then ends the program. A name the game does not know is
# logged with its line, and the start-up log tells that no gamepad is there.
. "$(dirname "$0")/lib.sh"
e2e_setup

cat >"$WORK/settings.cfg" <<'CFG'
# keys for the test
[keys]
jump = KEY_SPACE
leave = q
up = KEY_FOO
CFG

# The player's sheet in one colour no other picture uses.
SPRITE='#12F0A0'
convert -size 256x256 "xc:$SPRITE" "PNG24:$WORK/data/MyChar.png" || fail "sprite sheet"

# Bounding box (WxH+X+Y) of the sprite's colour in the game view.
sprite_box() {
    convert "$1" -crop 640x480+0+0 +repage -fill black +opaque "$SPRITE" \
        -fill white -opaque "$SPRITE" -format '%@' info:
}
# White pixels in the message box's text area.
text_pixels() {
    convert "$1" -crop 460x84+97+340 +repage -fill black +opaque white \
        -format '%[fx:round(mean*w*h)]' info:
}
# Holds key $1 until the sprite's top rises above the row $2; echoes the
# box it rose to, or nothing.
rise_with() {
    hold_key "$1"
    local box="" risen=""
    for _ in $(seq 20); do
        sleep 0.05
        box=$(sprite_box "$(shot jumping)")
        [ "${box##*+}" -lt "$2" ] && { risen=$box; break; }
    done
    release_key "$1"
    echo "$risen"
}

start_game
wait_log "No gamepad found"
wait_log "Message: settings.cfg: [keys] up = KEY_FOO: unknown key KEY_FOO, default kept"

# Space, Space: the profile page, then a new game.
wait_title
press space
sleep 0.3
press space

# X held types the opening message fast; Space passes each wait, until the
# box stays empty.
empty=0
for _ in $(seq 8); do
    hold_key x; sleep 2; release_key x; sleep 0.3
    press space
    sleep 1
    if [ "$(text_pixels "$(shot message)")" = 0 ]; then
        sleep 1
        [ "$(text_pixels "$(shot message)")" = 0 ] && { empty=1; break; }
    fi
done
[ "$empty" = 1 ] || fail "the opening message did not end with Space"

# Space jumps: the sprite rises above where it stood.
sleep 0.5
standing=$(sprite_box "$(shot standing)")
stand_y=${standing##*+}
[ -n "$stand_y" ] || fail "no courier on screen"
risen=$(rise_with space "$stand_y")
[ -n "$risen" ] || fail "Space did not make the courier jump (standing at $standing)"
echo "Space: $standing -> $risen"

# Back on the ground, Z does nothing any more.
sleep 1.5
standing=$(sprite_box "$(shot standing_again)")
risen=$(rise_with z "${standing##*+}")
[ -z "$risen" ] || fail "Z still makes the courier jump ($standing -> $risen)"

# Escape does not leave the game; Q does, and Q on the title ends the program.
press Escape
sleep 1
title_shown "$(shot after_escape)" && fail "Escape left the game though leave is on Q"
press q
wait_title back
press q
wait_game
[ "$GAME_RC" = 0 ] || fail "the program ended with code $GAME_RC after Q on the title"
grep -q "Execution finished" "$WORK/debug.txt" || fail "no closing line in the log"
