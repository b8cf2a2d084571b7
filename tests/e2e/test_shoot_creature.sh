# Weapons with the shipped game rules, played with real keys in the tide
# caves: the HUD marks the harpoon gun as the current weapon and S chooses
# the rivet gun; X fires rivets at a hopping watcher (3 life, 1 a rivet)
# until it dies and its experience drop appears; walking over the drop
# raises the rivet gun to level 2, and the HUD shows the second level mark.
. "$(dirname "$0")/lib.sh"
e2e_setup
GAME_TIME_LIMIT=170

grep -q "^rules = on" "$WORK/settings.cfg" || fail "the shipped settings do not switch the rules on"

# File 3: on the caves' left floor, facing the watcher four tiles away, the
# harpoon gun chosen and the rivet gun one experience short of level 2.
cat >"$WORK/p3.txt" <<'PROFILE'
stage 3
x 2 tiles
y 15 tiles
maxLife 7
life 7
currentWeapon 0
weapon 0 5 1 0 10 10
weapon 1 2 1 9 0 0
PROFILE
"$QUILL_BUILD/tools/quill-profile/quill-profile" make "$WORK/p3.txt" -o "$WORK/prof3.dat" ||
    fail "making the profile"
# The caves hold only the watcher, so that nothing else comes into the
# line of fire.
echo "6 15 0 0 5 0 0" >"$WORK/caves.pxe.txt"
"$QUILL_BUILD/tools/stage-builder/stage-builder" map "$WORK/caves.pxe.txt" \
    -o "$WORK/data/Stage/Caves.pxe" || fail "making the placements"

# True when the screenshot $1 shows, at the crop $4, the part $3 of the
# game's picture $2: every pixel of it that is not the mask colour.
shows_picture() {
    convert "$1" -crop "$4" +repage "PNG24:$WORK/.seen.png"
    convert "$WORK/.seen.png" \( "$WORK/$2" -crop "$3" +repage -transparent '#FF00FF' \) \
        -composite "PNG24:$WORK/.want.png"
    [ "$(compare -metric AE "$WORK/.seen.png" "$WORK/.want.png" null: 2>&1)" = 0 ]
}

# Pixels of the experience drop's own colours (the crystal of
# data/npc/NpcSym.png) in the game view.
drop_pixels() {
    convert "$1" -crop 640x480+0+0 +repage -fill black +opaque '#B9ECE3' \
        -fill white -opaque '#B9ECE3' -format '%[fx:round(mean*w*h)]' info:
}

# Takes screenshot NAME up to TRIES times, DELAY seconds apart, until it shows
# the picture (sheet, source, place as for shows_picture); false if never.
await_picture() {
    name=$1 tries=$2 delay=$3
    shift 3
    for _ in $(seq "$tries"); do
        sleep "$delay"
        shows_picture "$(shot "$name")" "$@" && return 0
    done
    return 1
}

start_game
wait_title
# Load Game, then File 3 (Up from File 1 wraps round to it).
press Down; sleep 0.3
press z; sleep 0.3
press Up; sleep 0.3
press z
# The current weapon's icon is the first: the harpoon gun's (id 5).
await_picture arrived 40 0.25 data/ArmsImage.png 20x20+100+28 20x20+55+51 ||
    fail "the HUD does not show the harpoon gun as the current weapon"
shows_picture "$E2E_OUT/arrived.png" data/ArmsImage.png 20x20+40+48 20x20+77+51 ||
    fail "the HUD does not show the rivet gun beside it"

press s
await_picture chosen 20 0.1 data/ArmsImage.png 20x20+40+28 20x20+77+51 ||
    fail "S did not make the rivet gun the current weapon"
shows_picture "$E2E_OUT/chosen.png" data/ArmsImage.png 20x20+100+48 20x20+55+51 ||
    fail "the harpoon gun is still shown as the current weapon"
[ "$(drop_pixels "$E2E_OUT/chosen.png")" = 0 ] || fail "a drop's colours are seen before any shot"
shows_picture "$E2E_OUT/chosen.png" data/TextBox.png 2x4+0+160 2x4+61+43 &&
    fail "the HUD shows level 2 before any experience"

# Face the watcher, then one rivet a press until the drop shows.
press Right 0.06
sleep 0.3
presses=0
died=""
while [ "$presses" -lt 10 ]; do
    press x 0.06
    presses=$((presses + 1))
    [ "$presses" = 1 ] && { sleep 0.05; shot rivet_flying >/dev/null; }
    sleep 0.6
    if [ "$(drop_pixels "$(shot "after_press_$presses")")" -gt 0 ]; then
        died=1
        break
    fi
done
[ -n "$died" ] || fail "ten rivets did not bring the watcher down"
[ "$presses" -ge 3 ] || fail "the watcher died after $presses rivets; its 3 life take 3"

# Walking over the drop takes its 2 experience: level 2 of the rivet gun.
levelled=""
hold_key Right
await_picture walking 40 0.1 data/TextBox.png 2x4+0+160 2x4+61+43 && levelled=1
release_key Right
[ -n "$levelled" ] || fail "the HUD never showed level 2 after walking over the drop"
press Escape
wait_title title_again
press Escape
wait_game
