# Unsaved edits stay with their world: a tile type given in the map editor's
# attribute mode and a placement added in the entity editor, neither saved,
# are still there after a switch to another world and back, although the
# stage is loaded again from its files on the way back. Saving then writes
# the placement.
. "$(dirname "$0")/lib.sh"
e2e_setup
GAME_TIME_LIMIT=240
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
# The inside of the palette cell of tile 97 (row 6, column 1), whose type is
# 0 in the loft's tileset, clear of the outline the picked tile gets.
cell() { convert "$1" -crop 24x24+804+196 +repage "PNG24:$E2E_OUT/$2.png"; echo "$E2E_OUT/$2.png"; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
# Goes to world 1 (in a game) and back to world 0's editor, shown by $1.
away_and_back() {
    press equal 0.3
    wait_for "$2_away" game_shown >/dev/null
    press minus 0.3
    wait_for "$2_back" "$1"
}

start_game
title_new_game
wait_for world0_game game_shown >/dev/null
# World 1 gets a game of its own, so that it can be left again.
press equal 0.3
title_new_game
wait_for world1_game game_shown >/dev/null
press minus 0.3
wait_for world0_again game_shown >/dev/null

# The map editor shows the tile types over the palette; a right press on
# tile 97 and a left press on the type sheet's cell 0x41 (column 1, row 4)
# give the tile that type.
press i 0.3
wait_for map_opened map_editor_shown >/dev/null
click 858 688 1 0.3  # "Show Tile Types"
xdotool mousemove --window "$WIN" 1000 650
sleep 0.5
before=$(cell "$(shot types_shown)" cell_before)
click 816 208 3 0.3
sleep 0.5
click 306 144 1 0.3
xdotool mousemove --window "$WIN" 1000 650
sleep 0.5
typed=$(cell "$(shot type_given)" cell_typed)
same "$before" "$typed" && fail "the tile type did not change in the palette"
back=$(cell "$(away_and_back map_editor_shown types)" cell_back)
same "$typed" "$back" || fail "the tile type given before the switch is gone"
press Escape 0.3
wait_for map_closed game_shown >/dev/null

# The entity editor: the view back at the map's top-left corner, then a
# Ctrl+right-click on the empty tile 3,3 adds the picker's kind there.
press o 0.3
wait_for entity_opened entity_editor_shown >/dev/null
for at in "17 792" "760 17"; do
    xdotool mousemove --window "$WIN" $at
    xdotool mousedown 1; sleep 4; xdotool mouseup 1
done
click 112 112 1 0.3
sleep 0.3
xdotool keydown ctrl; sleep 0.1
click 112 112 3 0.3
sleep 0.1; xdotool keyup ctrl
xdotool mousemove --window "$WIN" 1200 780
sleep 0.5
away_and_back entity_editor_shown placement >/dev/null
click 840 750 1 0.3  # Save PXE
wait_log "Saved data/Stage/Loft.pxe"
entries "$pxe" >"$E2E_OUT/after.txt"
old=$(wc -l <"$E2E_OUT/before.txt")
[ "$(wc -l <"$E2E_OUT/after.txt")" = $((old + 1)) ] ||
    fail "expected $((old + 1)) entries: $(cat "$E2E_OUT/after.txt")"
tail -n1 "$E2E_OUT/after.txt" | grep -q '^3 3 ' || fail "the new entry is not at 3,3"

press Escape 0.3
wait_for entity_closed game_shown >/dev/null
escape_to_title
press Escape 0.3
wait_game
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, expected 0"
echo PASS
