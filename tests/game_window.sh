# What the end-to-end harness and the CPU script share: the game window's
# title, the wait for that window, and a velmora.cfg for a colour depth.

WINDOW_TITLE="Quillhaven ~ Rust and Reverie"

# Waits up to $2 twentieths of a second for the game window while process $1
# lives; WIN is the window, or empty when none opened.
wait_for_window() {
    WIN=""
    for _ in $(seq "$2"); do
        WIN=$(xdotool search --name "^${WINDOW_TITLE}\$" 2>/dev/null | head -n1)
        [ -n "$WIN" ] && break
        kill -0 "$1" 2>/dev/null || break
        sleep 0.05
    done
}

# Writes to file $1 a velmora.cfg asking for colour depth $2 (16, 24 or 32),
# with the other four settings as shipped: 1600 entities, 500 particles,
# music volume 45, a window. Fails for any other depth.
write_settings() {
    local depth
    case "$2" in 16) depth='\020' ;; 24) depth='\030' ;; 32) depth='\040' ;; *) return 1 ;; esac
    printf "$depth"'\0\0\0\100\006\0\0\364\001\0\0\055\0\0\0\0\0\0\0' >"$1"
}
