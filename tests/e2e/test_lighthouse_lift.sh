# The lift of the lighthouse stairs played with real keys. File 1 continues
# in Quillhaven Square: the courier walks to the stairs' door and goes up,
# walks along the lowest landing under the lift's shaft to the tower's wall
# and waits there while the lift comes down. The lift must not bury the
# courier in the floor: the courier stays in sight, its feet no lower than
# the lift's resting bottom (the floor), and Z still jumps.
. "$(dirname "$0")/lib.sh"
e2e_setup
GAME_TIME_LIMIT=170

# Colours no other picture uses: the courier's costume rows, the lift's two
# frames, and the tower's background (only the stairs show it).
COURIER='#F01288'
LIFT='#12E0F0'
TOWER='#13F0A7'
convert "$WORK/data/MyChar.png" -fill "$COURIER" -draw "rectangle 0,0 319,63" \
    "PNG32:$WORK/data/MyChar.png" || fail "marking the courier"
convert "$WORK/data/npc/NpcSym.png" -fill "$LIFT" -draw "rectangle 512,128 575,191" \
    "PNG32:$WORK/data/npc/NpcSym.png" || fail "marking the lift"
convert "$WORK/data/bkTower.png" -fill "$TOWER" -draw "rectangle 0,0 511,511" \
    "PNG32:$WORK/data/bkTower.png" || fail "marking the tower"

# Pixels of one colour in the game view.
pixels() {
    convert "$1" -crop 640x480+0+0 +repage -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:round(mean*w*h)]' info:
}
# The box around one colour in the game view: "left top right bottom",
# right and bottom inclusive; empty when the colour is absent.
box_of() {
    convert "$1" -crop 640x480+0+0 +repage -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%@' info: | awk -F'[x+]' '$1 > 0 { print $3, $4, $3 + $1 - 1, $4 + $2 - 1 }'
}
# The courier's box left edge, once it stands still.
COURIER_LEFT=""
courier_left_at_rest() {
    local before="" now=""
    for _ in $(seq 20); do
        read -r now _ _ _ <<<"$(box_of "$(shot "$1")" "$COURIER")"
        [ -n "$now" ] && [ "$now" = "$before" ] && break
        before=$now
        sleep 0.15
    done
    COURIER_LEFT=$now
}
stairs_shown() {
    [ "$(pixels "$1" "$TOWER")" -gt 5000 ]
}

start_game
wait_log "Init Success"
# The title's "Load Game" and File 1.
wait_title
press Down
sleep 0.3
press z
sleep 0.3
press z
sleep 3

# Along the square to its east wall; the camera rests at the square's east
# end from here to past the stairs' door.
hold_key Right; sleep 7; release_key Right
courier_left_at_rest square_wall
[ -n "$COURIER_LEFT" ] || fail "the courier is not in view at the square's east wall"
# Standing at the wall its centre is in tile column 46 3/16; the stairs'
# door is centred on column 42, 134 pixels further west (the cellar's door,
# in column 45, is passed by). Down reaches the door within 20 pixels.
target=$((COURIER_LEFT - 134))
stairs=""
for _ in $(seq 120); do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended in the square"
    courier_left_at_rest square_walk
    if [ "$COURIER_LEFT" -gt $((target + 8)) ]; then
        press Left 0.05
        continue
    fi
    if [ "$COURIER_LEFT" -lt $((target - 8)) ]; then
        press Right 0.05
        continue
    fi
    press Down
    for _ in $(seq 12); do
        sleep 0.25
        out=$(shot stairs_arrival)
        if stairs_shown "$out"; then
            stairs=$out
            break 2
        fi
    done
    fail "Down at the stairs' door (courier at $COURIER_LEFT, door at $target) did not lead up"
done
[ -n "$stairs" ] || fail "the courier never reached the stairs' door"

# East along the lowest landing: the lift rests there at first, then rises;
# the courier waits at its side until it can pass under, and goes on to the
# tower's wall.
hold_key Right; sleep 9; release_key Right
# The lift, above the courier's head, comes down onto it.
beneath=0
touched=0
for _ in $(seq 200); do
    sleep 0.2
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while the lift was watched"
    out=$(shot lift_watch)
    read -r lleft ltop lright lbottom <<<"$(box_of "$out" "$LIFT")"
    read -r cleft ctop cright cbottom <<<"$(box_of "$out" "$COURIER")"
    if [ "$beneath" = 1 ] && [ -z "${cbottom:-}" ]; then
        fail "the courier vanished into the floor under the lift"
    fi
    [ -n "${lbottom:-}" ] && [ -n "${cbottom:-}" ] || continue
    [ "$cright" -gt "$lleft" ] && [ "$cleft" -lt "$lright" ] || continue
    if [ "$lbottom" -lt $((ctop - 2)) ]; then
        beneath=1
    elif [ "$beneath" = 1 ]; then
        touched=1
        break
    fi
done
[ "$beneath" = 1 ] || fail "the courier never stood under the lift"
[ "$touched" = 1 ] || fail "the lift never came down onto the courier"
# A second later it rests on the floor. The courier is in sight and not
# under it (buried in the floor, the courier would be hidden by the floor
# tiles drawn over it).
sleep 1.5
down=$(shot lift_down)
echo "the lift at rest: $(box_of "$down" "$LIFT"); the courier: $(box_of "$down" "$COURIER")"
[ "$(pixels "$down" "$COURIER")" -gt 400 ] || fail "the courier is out of sight under the lift"
read -r lleft ltop lright lbottom <<<"$(box_of "$down" "$LIFT")"
read -r cleft ctop cright cbottom <<<"$(box_of "$down" "$COURIER")"
if [ "$cright" -gt "$lleft" ] && [ "$cleft" -lt "$lright" ]; then
    [ "$cbottom" -le $((ltop + 2)) ] || fail "the courier is under the lift ($cbottom below its top $ltop)"
fi
# Z still jumps: the courier rises clear of the lift's top (measured
# against the lift, as the camera follows the courier up).
press z 0.2
jumped=0
for _ in $(seq 10); do
    sleep 0.05
    out=$(shot jump)
    read -r _ ltop _ _ <<<"$(box_of "$out" "$LIFT")"
    read -r _ _ _ bottom <<<"$(box_of "$out" "$COURIER")"
    if [ -n "${bottom:-}" ] && [ -n "${ltop:-}" ] && [ "$bottom" -lt $((ltop - 8)) ]; then
        jumped=1
        break
    fi
done
[ "$jumped" = 1 ] || fail "Z did not jump after the lift came down"
leave_game_and_quit
wait_game
