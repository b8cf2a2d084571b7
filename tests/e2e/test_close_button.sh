# The window manager's close request ends the program like Escape does.
. "$(dirname "$0")/lib.sh"
e2e_setup
start_game
sleep 0.5
"$QUILL_CLOSE_WINDOW" "$WIN" || fail "could not send the close request"
wait_game
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, expected 0"
tail -n2 "$WORK/debug.txt" | head -n1 | grep -q '^Message: Execution finished: ' \
    || fail "no closing line"
echo PASS
