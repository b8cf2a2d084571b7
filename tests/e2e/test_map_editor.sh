# I opens the map editor over the running game: a tile picked in the palette
# and painted onto the canvas, undone with Ctrl+Z, painted again and saved
# changes exactly that one cell of the loft's .pxm; Escape returns to the game
# with the edit visible, and the game goes on.
. "$(dirname "$0")/lib.sh"
e2e_setup
# Many steps, each waiting for the game: on a loaded machine this takes long.
GAME_TIME_LIMIT=170
map="$WORK/data/Stage/Loft.pxm"
cp "$map" "$E2E_OUT/before.pxm"

start_game
title_new_game
sleep 2.5

# Polls screenshots until the 16 x 16 square at ($1, $2) shows the parts
# sheet's cell at ($3, $4).
wait_for_icon() {
    for _ in $(seq 60); do
        import -window "$WIN" "$E2E_OUT/poll.png"
        part_shown "$E2E_OUT/poll.png" "$@" && return 0
        sleep 0.25
    done
    fail "the square at $1,$2 never showed the parts cell $3,$4"
}
# The 64 x 64 square of a screenshot around the painted cell.
crop() { convert "$1" -crop 64x64+168+168 +repage "PNG24:$E2E_OUT/$2.png"; echo "$E2E_OUT/$2.png"; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
# Clicks at ($1, $2), then parks the mouse over the panel's empty middle so
# that neither the pointer nor the tile outline covers the canvas.
click_park() { click "$1" "$2"; sleep 0.3; xdotool mousemove --window "$WIN" 800 650; sleep 0.4; }

press i
# The "Layer 1" visibility box, selected, shows the editor's panel.
wait_for_icon 850 540 144 0
xdotool mousemove --window "$WIN" 800 650
sleep 0.5
opened=$(shot editor_opened)
before=$(crop "$opened" before)

# Tile 15 (top row, last column) of the palette, then the canvas cell.
click_park $((768 + 15 * 32 + 16)) 16
click_park 200 200
painted=$(crop "$(shot painted)" painted)
same "$before" "$painted" && fail "painting did not change the canvas"

xdotool keydown ctrl; press z; xdotool keyup ctrl
sleep 0.5
undone=$(crop "$(shot undone)" undone)
same "$before" "$undone" || fail "Ctrl+Z did not restore the canvas"

click_park 200 200
again=$(crop "$(shot painted_again)" again)
same "$painted" "$again" || fail "the second painting differs from the first"

click_park 940 760  # Save
wait_log "Saved data/Stage/Loft.pxm"

# The saved map differs from the old one in one byte of layer 2: tile 15.
cmp -l "$E2E_OUT/before.pxm" "$map" >"$E2E_OUT/changed.txt" || true
[ "$(wc -l <"$E2E_OUT/changed.txt")" = 1 ] || fail "expected one changed byte: $(cat "$E2E_OUT/changed.txt")"
read -r offset old new <"$E2E_OUT/changed.txt"
w=$(od -An -tu2 -j4 -N2 "$map" | tr -d ' ')
h=$(od -An -tu2 -j6 -N2 "$map" | tr -d ' ')
cell=$((offset - 1 - 8 - 2 * w * h))
[ "$cell" -ge 0 ] && [ "$cell" -lt $((w * h)) ] || fail "the changed byte $offset is not in layer 2"
[ "$new" = 17 ] || fail "the cell holds octal $new, expected tile 15 (octal 17)"
echo "changed cell $((cell % w)),$((cell / w)) of layer 2 from octal $old to $new" >&2

press Escape
sleep 1.5
kill -0 "$GAME_PID" 2>/dev/null || fail "leaving the editor ended the game"
# The painted tile as the editor showed it (where the canvas changed), found
# again in the game view near the same place; the game's camera may differ
# by a few pixels.
box=$(convert "$before" "$painted" -compose difference -composite -threshold 0 -format '%@' info:)
convert "$painted" -crop "$box" +repage "PNG24:$E2E_OUT/tile.png"
convert "$(shot back_in_game)" -crop 160x160+120+120 +repage "PNG24:$E2E_OUT/game_area.png"
found=$(compare -metric AE -subimage-search "$E2E_OUT/game_area.png" "$E2E_OUT/tile.png" null: 2>&1 | cut -d' ' -f1) || true
[ "$found" = 0 ] || fail "the game view does not show the painted tile ($found pixels differ at best)"

leave_game_and_quit
wait_game
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, expected 0"
echo PASS
