# The first frames show the cleared game view through the debug panel's
# mask-coloured pixels and the panel image everywhere else.
. "$(dirname "$0")/lib.sh"
e2e_setup
start_game
sleep 1
out=$(shot panel)

[ "$(identify -format '%wx%h' "$out")" = 1280x800 ] || fail "screenshot size $(identify -format '%wx%h' "$out")"

# What the frame should look like: the panel image with its mask colour
# turned black (nothing else is drawn over the cleared back buffer yet).
expected="$E2E_OUT/expected.png"
convert "$WORK/DEBUG/frame.png" -alpha off -background black -extent 1280x800 \
    -fill black -opaque '#FF00FF' "PNG24:$expected"
differing=$(compare -metric AE "$expected" "$out" null: 2>&1) || true
# Live numbers drawn over the panel may differ; the picture itself may not.
awk -v d="$differing" 'BEGIN { exit !(d != "" && d + 0 < 20000) }' || fail "$differing pixels differ from the panel image"

# The mask area is black, and the panel is not.
mask_max=$(convert "$WORK/DEBUG/frame.png" -alpha off -background black -extent 1280x800 -fill white +opaque '#FF00FF' -fill black -opaque '#FF00FF' \
    -negate "$out" -compose multiply -composite -format '%[fx:maxima]' info:)
[ "$mask_max" = 0 ] || fail "the game view behind the panel's mask is not black ($mask_max)"
panel_max=$(convert "$out" -crop 640x800+640+0 -format '%[fx:maxima]' info:)
[ "$panel_max" != 0 ] || fail "the panel area is all black"

press Escape
wait_game
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, expected 0"
echo PASS
