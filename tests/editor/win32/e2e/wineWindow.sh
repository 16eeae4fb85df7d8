# shellcheck shell=bash disable=SC2034 # junk, work, pid, window, border, left and top belong to the sourcing script
# What the tests that drive morvane.exe under Wine share, sourced by them: an empty level folder,
# starting the program and finding its client area on the screen, and the check of a saved level.

# An empty C:\junk\ in the prefix's drive_c folder ($junk) and a scratch folder ($work); both go,
# and the program is stopped, when the script exits, after the script's own at_exit if it has one.
begin_session() { # drive_c folder
    junk=$1/junk
    rm -rf "$junk"
    mkdir "$junk"
    # Wine may run as another user than this script; the program must be able to save there.
    chmod 777 "$junk"
    work=$(mktemp -d)
    pid=
    trap end_session EXIT
}

end_session() {
    [[ -z $pid ]] || kill "$pid" 2>/dev/null || true
    if declare -F at_exit >/dev/null; then
        at_exit
    fi
    rm -rf "$work" "$junk"
}

start_window() { # runner, program, client width, client height; sets pid, window, border, left, top
    "$1" "$2" >"$work/program.log" 2>&1 &
    pid=$!
    window=
    for _ in $(seq 100); do
        window=$(xdotool search --name '^Morvane$' 2>/dev/null | head -n 1) &&
            [[ -n $window ]] && break
        sleep 0.1
    done
    if [[ -z $window ]]; then
        echo "FAIL: no window named Morvane" >&2
        cat "$work/program.log" >&2
        exit 1
    fi
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # The X window holds the whole frame: a fixed border all round and the caption above.
    border=$(((WIDTH - $3) / 2))
    if ((border < 0 || border > 8)); then
        echo "FAIL: the window is $WIDTH pixels wide, not $3 and a border" >&2
        exit 1
    fi
    left=$((X + border))
    top=$((Y + HEIGHT - $4 - border))
    sleep 0.5
}

expect_saved() { # the line, the level file (map0.z80) and why it must hold it, once saved
    local file=${2:-map0.z80}
    for _ in $(seq 50); do
        [[ -s $junk/$file ]] && break
        sleep 0.1
    done
    printf '%s\r\n' "$1" >"$work/expected.z80"
    if ! cmp -s "$junk/$file" "$work/expected.z80"; then
        echo "FAIL: ${3:-the saved file is not the expected line}" >&2
        echo "expected: $1" >&2
        echo "saved:    $(cat -A "$junk/$file" 2>/dev/null)" >&2
        exit 1
    fi
}
