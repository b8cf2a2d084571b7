# The six world-slot icons stand at the right edge with slot 0 lit; Equals
# moves to the next slot and a click on an icon to that one, whose game then
# shows its own icon lit.
. "$(dirname "$0")/lib.sh"
e2e_setup
start_game
title_new_game
sleep 1

parts="$WORK/DEBUG/parts.png"
# Compares the icon shown for slot $1 with the parts sheet's cell at x $2.
icon_matches() {
    local y=$((774 - 24 * $1))
    convert "$SHOT" -crop "16x16+1254+$y" +repage "PNG24:$E2E_OUT/shown.png"
    convert "$parts" -crop "16x16+$2+36" +repage -background black -flatten "PNG24:$E2E_OUT/want.png"
    local d
    d=$(compare -metric AE "$E2E_OUT/want.png" "$E2E_OUT/shown.png" null: 2>&1) || true
    [ "$d" = 0 ]
}

SHOT=$(shot start)
icon_matches 0 96 || fail "slot 0 is not lit at the start"
for s in 1 2 3 4 5; do icon_matches "$s" $((16 * s)) || fail "slot $s is not shown plain"; done

press equal
sleep 0.3
# The next world opens on its own title screen.
title_new_game
sleep 1
SHOT=$(shot after_equals)
icon_matches 1 112 || fail "Equals did not light slot 1"
icon_matches 0 0 || fail "slot 0 stayed lit"

click 1262 $((774 - 24 * 4 + 8))
# The mouse pointer, drawn over the screen, must not cover the icons.
xdotool mousemove --window "$WIN" 640 400
sleep 0.3
title_new_game
sleep 1
SHOT=$(shot after_click)
icon_matches 4 160 || fail "a click did not light slot 4"

leave_game_and_quit
wait_game
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, expected 0"
echo PASS
