# A start-up image missing from the game folder ends the program with exit
# code 2, the log ending with the bare fatal message.
. "$(dirname "$0")/lib.sh"
e2e_setup
rm -f "$WORK/data/ArmsImage.png"
start_game_no_window
dismiss_message_box
wait_game
[ "$GAME_RC" = 2 ] || fail "exit code $GAME_RC, expected 2"
tail_text=$(tail -c 35 "$WORK/debug.txt")
[ "$tail_text" = "Can't find image data/ArmsImage.png" ] || fail "log ends with: $tail_text"
[ "$(tail -c 1 "$WORK/debug.txt" | od -An -c | tr -d ' ')" = "g" ] || fail "the log has text after the message"
echo PASS
