# The title screen's song, "VANILLA", plays through Allegro's sound output:
# with ALSA writing the mix to a file, a few seconds on the title screen leave
# music in it, and the program still quits cleanly.
. "$(dirname "$0")/lib.sh"
e2e_setup
RAW="$WORK/mix.raw"
capture_sound "$RAW"
start_game
sleep 3
press Escape
wait_game
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, expected 0"
[ -s "$RAW" ] || fail "nothing reached the sound output"
# Unsigned 16-bit stereo around 32768; silence would be 32768 throughout.
total=$(( $(stat -c %s "$RAW") / 4 ))
rms=$(od -An -v -tu2 "$RAW" | awk '{ for (i = 1; i <= NF; i++) { d = $i - 32768; s += d * d; n++ } }
    END { printf "%d", sqrt(s / n) }')
echo "frames written: $total, level (rms): $rms"
[ "$total" -ge 22050 ] || fail "less than a second of sound output ($total frames)"
# The intro at the default volume 45 mixes to about 500; silence is 0.
[ "$rms" -ge 150 ] || fail "the sound output is nearly silent (rms $rms)"
grep -q "Execution finished" "$WORK/debug.txt" || fail "no closing line in the log"
echo PASS
