# The program opens on the title screen. Z, Z starts a new game in the loft;
# Escape there comes back to the title on the profile page; "load" with the
# second profile puts the player in the tide caves; Escape on the title ends
# the program with exit code 0 and the log's closing line.
. "$(dirname "$0")/lib.sh"
e2e_setup

# Share of the game view's pixels drawn in colours of the tileset $2 (a
# number out of 1000), in the screenshot $1.
tileset_share() {
    {
        convert "$WORK/data/Stage/$2" -unique-colors -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | sed 's/^/tile /'
        convert "$1" -crop 640x480+0+0 +repage -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | sed 's/^/view /'
    } | awk '$1 == "tile" { tile[$2] = 1; next } { n++; if ($2 in tile) t++ } END { printf "%d", 1000 * t / n }'
}

# Shows the profile panel's picture at the panel's place: the list of
# profiles from data/Title.png at (146, 210), compared away from the cursor
# and the list's rounded corners.
profile_page_shown() {
    convert "$1" -crop 90x120+206+214 +repage "PNG24:$WORK/.list_shown.png"
    convert "$WORK/data/Title.png" -crop 90x120+540+4 +repage -background black -flatten \
        "PNG24:$WORK/.list_want.png"
    [ "$(compare -metric AE "$WORK/.list_want.png" "$WORK/.list_shown.png" null: 2>&1)" = 0 ]
}

start_game
wait_title opening
profile_page_shown "$TITLE_SHOT" && fail "the profile page is open at the start"

# Z opens the profile page; Z there starts a new game in the loft.
press z
sleep 0.5
page=$(shot profile_page)
profile_page_shown "$page" || fail "Z did not open the profile page"
press z
for _ in $(seq 40); do
    sleep 0.25
    loft=$(shot new_game)
    title_shown "$loft" || break
done
share=$(tileset_share "$loft" PrtTown.png)
echo "new game: $share of 1000 pixels in the town tileset's colours"
[ "$share" -ge 500 ] || fail "the new game does not show the loft"

# Escape in the game: back on the title, still on the profile page.
press Escape
wait_title back
profile_page_shown "$TITLE_SHOT" || fail "the title did not come back on the profile page"

# X back to the menu, Down to "load", Z, Down to the second profile, Z.
press x
sleep 0.3
press Down
sleep 0.3
press z
sleep 0.3
press Down
sleep 0.5
shot second_profile >/dev/null
press z
for _ in $(seq 40); do
    sleep 0.25
    caves=$(shot loaded)
    title_shown "$caves" || break
done
share=$(tileset_share "$caves" PrtCave.png)
echo "prof2.dat: $share of 1000 pixels in the cave tileset's colours"
[ "$share" -ge 500 ] || fail "loading prof2.dat does not show the tide caves"

press Escape
wait_title after_caves
press Escape
wait_game
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, expected 0"
tail -n2 "$WORK/debug.txt" | head -n1 | grep -q '^Message: Execution finished: ' || fail "no closing line"
[ -z "$(tail -n1 "$WORK/debug.txt")" ] || fail "the log does not end with an empty line"
echo PASS
