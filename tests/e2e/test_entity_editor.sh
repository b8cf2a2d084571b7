# O opens the entity editor over the running game: the loft's placements show
# their sprites and markers; the second kind of the picker, placed on an empty
# tile with Ctrl+right-click and saved with Save PXE, is the one new entry of
# the loft's .pxe, at that tile; Escape returns to the game.
. "$(dirname "$0")/lib.sh"
e2e_setup
GAME_TIME_LIMIT=150
pxe="$WORK/data/Stage/Loft.pxe"
cp "$pxe" "$E2E_OUT/before.pxe"

# The placements of a version-0x10 file, one "x y flag event kind bits layer"
# line each.
entries() {
    od -An -v -tu1 -j6 "$1" | tr -s ' \n' '\n\n' | grep . | awk '
        { b[n++] = $1 }
        END { for (i = 0; i + 13 <= n; i += 13) {
            line = ""
            for (k = 0; k < 6; ++k) { v = b[i+2*k] + 256 * b[i+2*k+1]; line = line v " " }
            print line b[i+12] } }'
}
entries "$E2E_OUT/before.pxe" >"$E2E_OUT/before.txt"
grep -q '^3 3 ' "$E2E_OUT/before.txt" && fail "the loft already has a placement at tile 3,3"

start_game
title_new_game
sleep 3
press o
wait_for_panel() {
    for _ in $(seq 80); do
        import -window "$WIN" "$E2E_OUT/poll.png"
        # The panel's backdrop colour at the top right.
        c=$(convert "$E2E_OUT/poll.png" -format '%[hex:p{1200,30}]' info:)
        [ "$c" = 182041 ] || [ "$c" = 182041FF ] && return 0
        sleep 0.25
    done
    fail "the entity editor's panel never showed"
}
wait_for_panel
xdotool mousemove --window "$WIN" 1200 780
sleep 0.5
shot editor_opened >/dev/null

# The view starts at the map's top-left corner: hold each bar's track just
# past its first arrow until the thumb has come back to the start.
for at in "17 792" "760 17"; do
    xdotool mousemove --window "$WIN" $at
    xdotool mousedown 1; sleep 4; xdotool mouseup 1
done

# The picker's second row (All / All), then a left click on the empty tile
# takes the focus from the picker, and Ctrl+right-click places the kind.
click 900 216
sleep 0.3
click 112 112
sleep 0.3
xdotool keydown ctrl; sleep 0.1
click 112 112 3
sleep 0.1; xdotool keyup ctrl
sleep 0.3
xdotool mousemove --window "$WIN" 1200 780
sleep 0.5
shot placed >/dev/null
click 840 750  # Save PXE
wait_log "Saved data/Stage/Loft.pxe"

press Escape
sleep 1.5
kill -0 "$GAME_PID" 2>/dev/null || fail "leaving the editor ended the game"

# The file: "PXE", version 0x10, one more entry; the old entries unchanged,
# the new one last with the second kind of the info file at tile 3,3.
[ "$(head -c 4 "$pxe" | od -An -tx1 | tr -d ' ')" = 50584510 ] || fail "not a version-0x10 file"
entries "$pxe" >"$E2E_OUT/after.txt"
old=$(wc -l <"$E2E_OUT/before.txt")
[ "$(wc -l <"$E2E_OUT/after.txt")" = $((old + 1)) ] || fail "expected $((old + 1)) entries: $(cat "$E2E_OUT/after.txt")"
head -n "$old" "$E2E_OUT/after.txt" | cmp -s - "$E2E_OUT/before.txt" || fail "the old entries changed"
second=$(grep '^#' "$WORK/DEBUG/entityInfo.txt" | sed -n 2p | sed 's/^#\([0-9]*\).*/\1/')
last=$(tail -n1 "$E2E_OUT/after.txt")
case "$last" in
"3 3 0 0 $second "*) ;;
*) fail "the new entry is \"$last\", expected kind $second at 3,3" ;;
esac

escape_to_title
press Escape
wait_game
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, expected 0"
echo PASS
