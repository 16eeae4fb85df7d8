# shellcheck shell=bash
# Sourced by the window tests: start_xvfb [WORK] starts a private X server, with its log in WORK
# ($work by default), and sets xvfb_pid and display (also exported as DISPLAY); it fails the test
# if the server does not start.
# shellcheck disable=SC2034 # the caller uses what these set
start_xvfb() {
    set -- "${1:-$work}"
    # -displayfd makes the server pick a free display and write its number once it is ready.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/display" 2>"$1/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s $1/display ]] && break
        sleep 0.1
    done
    if [[ ! -s $1/display ]]; then
        echo "FAIL: Xvfb did not start" >&2
        cat "$1/xvfb.log" >&2
        exit 1
    fi
    display=:$(head -n 1 "$1/display")
    export DISPLAY=$display
}

# Waits for the editor's window to show and sets window; fails the test with the editor's log
# (WORK/editor.log) if it does not within 20 s.
find_window() { # [WORK]
    set -- "${1:-$work}"
    window=
    for _ in $(seq 200); do
        window=$(xdotool search --onlyvisible --name '^Morvane$' 2>/dev/null | head -n 1) &&
            [[ -n $window ]] && return 0
        sleep 0.1
    done
    echo "FAIL: no window named Morvane" >&2
    cat "$1/editor.log" >&2
    exit 1
}
