# Losing the focus pauses the music and regaining it resumes it: with ALSA
# writing the mix to a file, the file holds music, then silence while another
# window has the focus, then music again; the program quits cleanly.
. "$(dirname "$0")/lib.sh"
e2e_setup
RAW="$WORK/mix.raw"
capture_sound "$RAW"
start_game
# The title screen plays its song and makes no other sound without keys.
wait_title
sleep 2
xmessage -geometry +700+100 "another window" &
OTHER_PID=$!
OTHER=""
for _ in $(seq 100); do
    OTHER=$(xdotool search --name '^xmessage$' 2>/dev/null | head -n1)
    [ -n "$OTHER" ] && break
    sleep 0.05
done
[ -n "$OTHER" ] || fail "the other window did not appear"
xdotool windowfocus "$OTHER"
sleep 2
xdotool windowfocus "$WIN"
sleep 2
press Escape
wait_game
kill "$OTHER_PID" 2>/dev/null
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, expected 0"
[ -s "$RAW" ] || fail "nothing reached the sound output"
# Level of each half second of output: m for music, s for silence, ? for a
# half second that holds both; the runs must read music, silence, music.
shape=$(od -An -v -tu2 -w4 "$RAW" | awk '
    { d = $1 - 32768; e = $2 - 32768; s += d * d + e * e; n++ }
    n == 11025 { printf "%s", (sqrt(s / (2 * n)) > 150 ? "m" : (sqrt(s / (2 * n)) < 5 ? "s" : "?")); s = 0; n = 0 }')
echo "output, half seconds: $shape"
echo "$shape" | grep -Eq 'm{2,}[?]?s{2,}[?]?m{2,}' || fail "expected music, a silent pause, then music again"
echo PASS
