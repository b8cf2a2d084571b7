# Escape ends the program cleanly; the log starts with "Init Success: " and
# ends with "Execution finished: " and an empty line.
. "$(dirname "$0")/lib.sh"
e2e_setup
start_game
sleep 0.5
shot running >/dev/null
press Escape
wait_game
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, expected 0"

log="$WORK/debug.txt"
head -n1 "$log" | grep -Eq '^Message: Init Success: [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9:]{8} [0-9]{4}$' \
    || fail "first line: $(head -n1 "$log")"
last_two=$(tail -n2 "$log")
echo "$last_two" | head -n1 | grep -Eq '^Message: Execution finished: [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9:]{8} [0-9]{4}$' \
    || fail "closing line: $last_two"
[ -z "$(tail -n1 "$log")" ] || fail "the log does not end with an empty line"
[ "$(tail -c2 "$log" | od -An -c | tr -d ' ')" = '\n\n' ] || fail "the log does not end with two line breaks"
echo PASS
