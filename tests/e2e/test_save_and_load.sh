# Saving with the shipped game rules, played with real keys: File 1 goes
# from the square through the door with the round window into the keeper's
# archive; Down at the save point saves the game into File 1 (the profile
# tool reads the archive and the place back from the file); back on the
# title the panel shows the archive's emblem, and Load Game continues in the
# archive on the tile where the game was saved.
. "$(dirname "$0")/lib.sh"
e2e_setup
GAME_TIME_LIMIT=170
PROFILE_TOOL="$QUILL_BUILD/tools/quill-profile/quill-profile"

# White pixels in the message box's text area.
text_pixels() {
    convert "$1" -crop 460x84+97+340 +repage -fill black +opaque white \
        -format '%[fx:round(mean*w*h)]' info:
}
# True when the screenshot shows the square: the town at night is blue.
square_shown() {
    [ "$(convert "$1" -crop 640x480+0+0 +repage -format '%[fx:mean.b > mean.r + 0.03]' info:)" = 1 ]
}
# The debug panel's Tile X and Tile Y fields.
tile_fields() {
    convert "$1" -crop 100x45+968+38 +repage "PNG24:$2"
}
# Passes a message: Z held types it out, a fresh press ends each wait.
pass_message() {
    hold_key z; sleep 2; release_key z
    for _ in 1 2; do press z; sleep 0.4; done
}

start_game
wait_title
# Load Game, File 1: the square, five tiles right of the archive's door.
press Down; sleep 0.3
press z; sleep 0.3
press z
sleep 3
square_shown "$(shot square)" || fail "File 1 does not start in the square"

# Towards the door, then step left until Down at it leads into the
# archive; townsfolk met on the way may speak, and their messages are passed.
hold_key Left; sleep 0.7; release_key Left
inside=""
for _ in $(seq 16); do
    sleep 0.4
    press Down
    sleep 1.5
    archive=$(shot archive)
    if [ "$(text_pixels "$archive")" -gt 0 ]; then
        pass_message
        sleep 0.5
        archive=$(shot archive)
    fi
    square_shown "$archive" || { inside=1; break; }
    press Left 0.12
done
[ "$inside" = 1 ] || fail "the archive's door did not lead into the archive"

# Along the archive towards the save point, then step by step with Down
# until the game is saved; messages of other things on the way are passed.
hold_key Right; sleep 1.8; release_key Right
saved=""
for _ in $(seq 16); do
    sleep 0.3
    press Down
    for _ in $(seq 10); do
        sleep 0.2
        grep -qF "Saved the game to prof1.dat" "$WORK/debug.txt" && { saved=1; break 2; }
    done
    [ "$(text_pixels "$(shot on_the_way)")" -gt 0 ] && pass_message
    press Right 0.1
done
[ "$saved" = 1 ] || fail "the save point did not save the game"
sleep 2
[ "$(text_pixels "$(shot save_message)")" -gt 50 ] || fail "the save point's message did not show"
pass_message
sleep 1
at_save=$(shot at_save)
tile_fields "$at_save" "$WORK/.tile_saved.png"

"$PROFILE_TOOL" dump "$WORK/prof1.dat" >"$WORK/dump.txt" || fail "the saved profile does not dump"
grep -qx "stage 6" "$WORK/dump.txt" || fail "the save is not in the archive: $(cat "$WORK/dump.txt")"
grep -qx "icon 6" "$WORK/dump.txt" || fail "the save does not show the archive's emblem"
x=$(sed -n 's/^x //p' "$WORK/dump.txt")
[ $(((x + 4096) / 8192)) -ge 14 ] && [ $(((x + 4096) / 8192)) -le 16 ] ||
    fail "the save is not at the save point: x $x"

# Back to the title: the profile page shows the saved File 1 with the
# archive's emblem (the book), where the square's was shown before.
press Escape
wait_title title_after_save
# Every opaque pixel of the emblem (mask colour magenta) is on the screen.
convert "$TITLE_SHOT" -crop 32x32+208+32 +repage "PNG24:$WORK/.emblem.png"
convert "$WORK/.emblem.png" \( "$WORK/data/TextBox.png" -crop 32x32+192+288 +repage \
    -transparent '#FF00FF' \) -composite "PNG24:$WORK/.archive_emblem.png"
[ "$(compare -metric AE "$WORK/.emblem.png" "$WORK/.archive_emblem.png" null: 2>&1)" = 0 ] ||
    fail "the profile panel does not show the archive's emblem"

# Load Game continues from File 1 (still highlighted) in the archive, on the
# tile where it was saved.
press z
sleep 3
loaded=$(shot loaded)
square_shown "$loaded" && fail "Load Game went back to the square"
tile_fields "$loaded" "$WORK/.tile_loaded.png"
[ "$(compare -metric AE "$WORK/.tile_saved.png" "$WORK/.tile_loaded.png" null: 2>&1)" = 0 ] ||
    fail "Load Game did not arrive on the tile where the game was saved"
leave_game_and_quit
wait_game
