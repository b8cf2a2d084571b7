# A new game shows stage 15, the courier's loft: with a tileset made for the
# test, every pixel of a tile tells which tile it comes from and where inside
# it, so the picture reveals the camera's position; the cells of the game view
# must then show the topmost drawn layer of the loft's map.
. "$(dirname "$0")/lib.sh"
e2e_setup

# Pixel (x, y) of the tileset: red = tile number, green and blue = the
# position inside the 32 x 32 cell (8 per pixel, plus 4).
awk 'BEGIN { print "P3 512 512 255"
    for (y = 0; y < 512; y++) for (x = 0; x < 512; x++)
        print 16 * int(y / 32) + int(x / 32), (x % 32) * 8 + 4, (y % 32) * 8 + 4 }' >"$WORK/tileset.ppm"
convert "$WORK/tileset.ppm" "PNG24:$WORK/data/Stage/PrtTown.png" || fail "tileset"

start_game
title_new_game
sleep 2.5
out=$(shot loft)
leave_game_and_quit
wait_game
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, expected 0"

# Expected tile of each cell: the topmost layer whose tile has an attribute.
stage="$WORK/data/Stage"
expected=$( { od -An -v -tu1 "$stage/Town.pxa"; echo ---; od -An -v -tu1 "$stage/Loft.pxm"; } | awk '
    $1 == "---" { map = 1; next }
    { for (i = 1; i <= NF; i++) { if (map) m[nm++] = $i; else a[na++] = $i } }
    END {
        w = m[4] + 256 * m[5]; h = m[6] + 256 * m[7]
        print "size", w, h
        for (y = 0; y < h; y++) for (x = 0; x < w; x++) {
            t = -1
            for (k = 0; k < 4; k++) { v = m[8 + k * w * h + y * w + x]; if (a[v] != 0) t = v }
            print x, y, t, (a[t] % 16 > 7) ? 1 : 0
        }
    }')

convert "$out" -crop 640x480+0+0 +repage -depth 8 txt:- | awk -v expected="$expected" '
    function hex(s,    i, v) {
        v = 0
        for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789ABCDEF", substr(s, i, 1)) - 1
        return v
    }
    BEGIN {
        n = split(expected, lines, "\n")
        for (i = 1; i <= n; i++) {
            split(lines[i], f, " ")
            if (f[1] == "size") { w = f[2]; h = f[3]; continue }
            tile[f[1] "," f[2]] = f[3]; animated[f[1] "," f[2]] = f[4]
        }
    }
    /^[0-9]+,[0-9]+:/ {
        split($1, p, /[,:]/)
        match($0, /#[0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F]/)
        r = hex(substr($0, RSTART + 1, 2)); g = hex(substr($0, RSTART + 3, 2)); b = hex(substr($0, RSTART + 5, 2))
        if (g % 8 != 4 || b % 8 != 4) next
        # Tile pixels tell the camera position modulo 32 (tiles are centred
        # on multiples of 32 pixels, so a tile spans 32 n - 16 .. 32 n + 15).
        ox = ((int(g / 8) - 16 - p[1]) % 32 + 32) % 32
        oy = ((int(b / 8) - 16 - p[2]) % 32 + 32) % 32
        votes[ox "," oy]++
        if ((p[1] % 8) == 0 && (p[2] % 8) == 0) { sx[ns] = p[1]; sy[ns] = p[2]; st[ns] = r; ns++ }
    }
    END {
        best = ""; for (k in votes) if (best == "" || votes[k] > votes[best]) best = k
        if (best == "") { print "no tile pixels in the game view"; exit 1 }
        split(best, o, ",")
        # Try every camera position with that remainder; keep the best match.
        bestMatch = -1
        for (cx = o[1]; cx <= w * 32; cx += 32) for (cy = o[2]; cy <= h * 32; cy += 32) {
            match_ = 0
            for (i = 0; i < ns; i++) {
                mx = int((sx[i] + cx + 16) / 32); my = int((sy[i] + cy + 16) / 32)
                want = tile[mx "," my]
                if (st[i] == want || (animated[mx "," my] && (st[i] - want) % 16 == 0 && st[i] > want && st[i] <= want + 48)) match_++
            }
            if (match_ > bestMatch) { bestMatch = match_; bx = cx; by = cy }
        }
        printf "camera at (%d, %d): %d of %d tile samples match\n", bx, by, bestMatch, ns
        if (ns < 1000 || bestMatch < ns * 0.99) exit 1
    }' >&2 || fail "the game view does not show the loft's map"
echo PASS
