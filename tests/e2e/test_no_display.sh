# Without a display to connect to, the program ends with exit code 2 and says
# why at the end of the log, instead of crashing.
. "$(dirname "$0")/lib.sh"
e2e_setup
export DISPLAY=":$((1000 + RANDOM % 1000))"
(cd "$WORK" && exec timeout -s KILL 60 "$QUILL_BIN" >"$WORK/.stdout" 2>"$WORK/.stderr")
rc=$?
[ "$rc" = 2 ] || fail "exit code $rc, expected 2"
[ "$(tail -c 200 "$WORK/debug.txt" | tail -n1)" = "Couldn't start Allegro: no display could be opened" ] ||
    fail "log ends with: $(tail -n1 "$WORK/debug.txt")"
grep -q "Fatal error: Couldn't start Allegro" "$WORK/.stdout" "$WORK/.stderr" ||
    fail "the fatal message was not shown"
echo PASS
