#!/bin/sh
# Malformed art sources stop the builder with a message naming the file, the
# line and the fault, and write nothing.
builder=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# expect NAME EXPECTED-MESSAGE, with the art file on standard input
expect() {
    rm -rf "$tmp/assets" "$tmp/out"
    mkdir -p "$tmp/assets/art"
    cat >"$tmp/assets/art/bad.txt"
    if "$builder" "$tmp/assets" "$tmp/out" 2>"$tmp/err.txt"; then
        echo "FAIL $1: the builder accepted it"
        failures=$((failures + 1))
    elif ! grep -qF "$2" "$tmp/err.txt"; then
        echo "FAIL $1: expected '$2', got: $(cat "$tmp/err.txt")"
        failures=$((failures + 1))
    elif [ -e "$tmp/out" ]; then
        echo "FAIL $1: files were written"
        failures=$((failures + 1))
    fi
}

expect "ragged sprite" "bad.txt:6: sprite s: rows of different widths" <<'ART'
palette p
  . none
end
sprite s p
...
....
end
ART

expect "unterminated palette" "bad.txt:2: missing 'end'" <<'ART'
palette p
  . none
ART

expect "bad colour" "bad.txt:2: bad colour 12345" <<'ART'
palette p
  x 12345
end
ART

expect "unknown directive" "bad.txt:1: unknown directive: picture" <<'ART'
picture foo
ART

expect "unknown base palette" "bad.txt:1: unknown base palette q" <<'ART'
palette p base q
end
ART

expect "bad place option" "bad.txt:6: unknown place option mirror" <<'ART'
palette p
  . none
end
sheet x.png 8 8
  place s 0 0
  place s 0 0 mirror
end
ART

[ "$failures" -eq 0 ]
