# A new game shows stage 15 with the loft's own tileset and the view through
# its windows: the game view is neither black nor flat, most of it is drawn
# in colours of data/Stage/PrtTown.png, and the windows show colours that
# only data/bkLoft.png has. The same at colour depth 24 and at 32 (the
# shipped velmora.cfg).
. "$(dirname "$0")/lib.sh"
e2e_setup

colours() { convert "$1" -unique-colors -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}'; }

for depth in 24 32; do
    use_colour_depth "$depth"
    start_game
    title_new_game
    sleep 2.5
    out=$(shot "loft-$depth")
    leave_game_and_quit
    wait_game
    [ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC at depth $depth, expected 0"
    {
        colours "$WORK/data/Stage/PrtTown.png" | sed 's/^/tile /'
        colours "$WORK/data/bkLoft.png" | sed 's/^/sky /'
        convert "$out" -crop 640x480+0+0 +repage -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | sed 's/^/view /'
    } | awk '
        $1 == "tile" { tile[$2] = 1; next }
        $1 == "sky" { sky[$2] = 1; next }
        {
            n++; seen[$2] = 1
            if ($2 in tile) t++
            else if ($2 in sky) s++
            if ($2 == "#000000") black++
        }
        END {
            for (c in seen) distinct++
            printf "%d pixels: %d distinct colours, %d black, %d tileset, %d background only\n", n, distinct, black, t, s
            if (n != 307200 || distinct < 200 || black > n / 10 || t < n / 2 || s < n / 200) exit 1
        }' >&2 || fail "at depth $depth the game view does not show the loft's tileset and background"
done
echo PASS
