# Two worlds each inside an editor: world 0 opens the map editor, world 1
# starts a game and opens the entity editor. Each world finds its own editor
# again whichever world closes its editor first, and the program goes on and
# ends normally. The debug menu opened in world 1 while world 0's map editor
# is open shows on the screen.
. "$(dirname "$0")/lib.sh"
e2e_setup
GAME_TIME_LIMIT=240

# The debug menu's "Close" button in its colours.
debug_menu_shown() { pixel_is "$1" 1126 750 9FA7C6 && pixel_is "$1" 1130 755 192142; }

start_game
title_new_game
wait_for world0_game game_shown >/dev/null

# Both orders of closing, each time world 0 in the map editor and world 1 in
# the entity editor.
for first in 0 1; do
    press i 0.3
    wait_for "round${first}_world0_map" map_editor_shown >/dev/null
    press equal 0.3
    if [ "$first" = 0 ]; then
        # World 1 starts on its title screen: a game there.
        title_new_game
    fi
    wait_for "round${first}_world1_game" game_shown >/dev/null
    if [ "$first" = 0 ]; then
        press u 0.3
        wait_for debug_menu debug_menu_shown >/dev/null
        click 1166 760 1 0.3  # Close
        wait_for debug_menu_closed game_shown >/dev/null
    fi
    press o 0.3
    wait_for "round${first}_world1_entity" entity_editor_shown >/dev/null
    if [ "$first" = 0 ]; then
        press minus 0.3
        wait_for round0_back_in_world0 map_editor_shown >/dev/null
        press Escape 0.3
        wait_for round0_world0_closed game_shown >/dev/null
        press equal 0.3
        wait_for round0_world1_still_open entity_editor_shown >/dev/null
        press Escape 0.3
        wait_for round0_world1_closed game_shown >/dev/null
        press minus 0.3
    else
        press Escape 0.3
        wait_for round1_world1_closed game_shown >/dev/null
        press minus 0.3
        wait_for round1_world0_still_open map_editor_shown >/dev/null
        press Escape 0.3
    fi
    wait_for "round${first}_world0_in_game" game_shown >/dev/null
done

kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended"
escape_to_title
press Escape 0.3
wait_game
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, expected 0"
grep -v '^$' "$WORK/debug.txt" | tail -n1 | grep -q '^Message: Execution finished: ' || fail "no closing line"
echo PASS
