# Every frame presents the debug panel image over the right and lower parts of
# the window; the game view shows through its mask-coloured pixels.
. "$(dirname "$0")/lib.sh"
e2e_setup
start_game
title_new_game
sleep 1
out=$(shot panel)

[ "$(identify -format '%wx%h' "$out")" = 1280x800 ] || fail "screenshot size $(identify -format '%wx%h' "$out")"

# Where the panel image is not mask-coloured, the window shows the panel.
# Both pictures get black wherever the panel image is mask-coloured.
panel_mask="$E2E_OUT/panel_mask.png"
convert "$WORK/DEBUG/frame.png" -alpha off -fill white +opaque '#FF00FF' -fill black -opaque '#FF00FF' \
    "PNG24:$panel_mask"
expected="$E2E_OUT/expected.png"
convert "$WORK/DEBUG/frame.png" -alpha off -fill black -opaque '#FF00FF' "PNG24:$expected"
shown="$E2E_OUT/shown.png"
convert "$out" "$panel_mask" -compose multiply -composite "PNG24:$shown"
differing=$(compare -metric AE "$expected" "$shown" null: 2>&1) || true
# Live numbers drawn over the panel may differ; the picture itself may not.
awk -v d="$differing" 'BEGIN { exit !(d != "" && d + 0 < 20000) }' || fail "$differing pixels differ from the panel image"

leave_game_and_quit
wait_game
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, expected 0"
echo PASS
