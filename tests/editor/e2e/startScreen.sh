# shellcheck shell=bash
# Sourced by both builds' window tests. expect_start_screen DISPLAY LEFT TOP WORK NAME checks,
# from screenshots, that the window whose client area starts at LEFT, TOP shows what it must at
# start (startScreen.awk); it retries while the first paint comes, then fails the test and keeps
# the last screenshot as NAME.ppm in the current folder.
expect_start_screen() {
    local checker
    checker=$(dirname "${BASH_SOURCE[0]}")/startScreen.awk
    for _ in $(seq 50); do
        import -display "$1" -window root "$4/start.ppm"
        convert "$4/start.ppm" -crop "230x363+$2+$3" +repage -depth 8 txt:- |
            awk -f "$checker" >"$4/wrong"
        [[ ! -s $4/wrong ]] && return 0
        sleep 0.2
    done
    echo "FAIL: the window does not show the empty map and the palette; first differences:" >&2
    head -n 20 "$4/wrong" >&2
    cp "$4/start.ppm" "$PWD/$5.ppm"
    echo "screenshot: $PWD/$5.ppm" >&2
    exit 1
}
