# A new game shows stage 15, the courier's loft: every cell of the game view
# shows the tile of the topmost drawn layer, taken from the tileset's
# picture, with a tileset of 256 distinctly coloured cells made for the test.
. "$(dirname "$0")/lib.sh"
if ! ls "$QUILL_SOURCE"/src/gfx/*.cpp >/dev/null 2>&1; then
    echo "SKIP: drawing needs the presentation layer"
    exit 77
fi
e2e_setup

# Tile t is coloured (16 * column + 8, 16 * row + 8, 128).
awk 'BEGIN { print "P3 512 512 255"
    for (y = 0; y < 512; y++) for (x = 0; x < 512; x++)
        print 16 * int(x / 32) + 8, 16 * int(y / 32) + 8, 128 }' >"$WORK/tileset.ppm"
convert "$WORK/tileset.ppm" "PNG24:$WORK/data/Stage/PrtTown.png" || fail "tileset"

start_game
sleep 1.5
out=$(shot loft)
press Escape
wait_game
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, expected 0"

# Expected tile of each cell: the topmost layer whose tile has an attribute.
stage="$WORK/data/Stage"
expected=$( { od -An -v -tu1 "$stage/Town.pxa"; echo ---; od -An -v -tu1 "$stage/Loft.pxm"; } | awk '
    $1 == "---" { map = 1; next }
    { for (i = 1; i <= NF; i++) { if (map) m[nm++] = $i; else a[na++] = $i } }
    END {
        w = m[4] + 256 * m[5]; h = m[6] + 256 * m[7]
        for (y = 0; y < h; y++) for (x = 0; x < w; x++) {
            t = -1
            for (k = 0; k < 4; k++) { v = m[8 + k * w * h + y * w + x]; if (a[v] != 0) t = v }
            print x, y, t, (a[t] % 16 > 7) ? 1 : 0
        }
    }')

# The centre pixel of cell (x, y) is (32 x, 32 y) with the camera at 0, 0:
# one pixel of each 32 x 32 block from (32, 32) on, cells 1-19 and 1-14.
convert "$out" -crop 608x448+32+32 +repage -define sample:offset=0 -sample 19x14 -depth 8 txt:- | awk -v expected="$expected" '
    function hex(s,    i, v) {
        v = 0
        for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789ABCDEF", substr(s, i, 1)) - 1
        return v
    }
    BEGIN {
        n = split(expected, lines, "\n")
        for (i = 1; i <= n; i++) { split(lines[i], f, " "); tile[f[1] "," f[2]] = f[3]; animated[f[1] "," f[2]] = f[4] }
    }
    /^[0-9]+,[0-9]+:/ {
        split($1, p, /[,:]/)
        cell = (p[1] + 1) "," (p[2] + 1)
        match($0, /#[0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F]/)
        for (i = 1; i <= 3; i++) rgb[i] = hex(substr($0, RSTART + 2 * i - 1, 2))
        seen = (rgb[3] == 128) ? (rgb[1] - 8) / 16 + 16 * (rgb[2] - 8) / 16 : -1
        want = tile[cell]
        ok = (seen == want) || (want == -1 && rgb[1] + rgb[2] + rgb[3] == 0)
        if (animated[cell] && !ok) ok = (seen - want) % 16 == 0 && seen > want && seen <= want + 48
        if (!ok) { bad++; if (bad <= 5) printf "cell %s shows tile %d, expected %d\n", cell, seen, want }
        checked++
    }
    END { if (checked != 19 * 14 || bad) { printf "%d of %d cells wrong\n", bad, checked; exit 1 } }' >&2 \
    || fail "the game view does not show the loft's map"
echo PASS
