# shellcheck shell=bash disable=SC2154,SC2034 # work and xvfb belong to the sourcing script
# What both start-up benches share, sourced by bench/startup.sh and bench/startup-windows.sh:
# a private X server, a full level for the editor to load, the alternating rounds and the
# medians. The sourcing script defines measure PROGRAM RESULTS-FILE and cleans up $work.

start_private_xvfb() { # sets DISPLAY and xvfb, the server's process id
    # Xvfb writes its display number to the pipe once it accepts clients.
    mkfifo "$work/display"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    local display
    read -r display <"$work/display"
    export DISPLAY=:$display
}

write_full_level() { # file: all 12 x 64 cells set, so start-up pays for a whole level
    # shellcheck disable=SC2016 # a level's tokens begin with a literal $
    {
        local cell
        for ((cell = 0; cell < 12 * 64; cell++)); do
            printf ',$0%X' $((RANDOM % 16))
        done
        printf ',$FF\r\n'
    } >"$1"
}

run_rounds() { # runs, floor program, editor program; results in $work/floor and $work/editor
    # One round first to warm the caches of the file system and of fontconfig; not counted.
    measure "$2" /dev/null
    measure "$3" /dev/null
    # Each goes first in every other round, so neither always finds the caches as the other
    # left them.
    local run
    for ((run = 0; run < $1; run++)); do
        if ((run % 2 == 0)); then
            measure "$2" "$work/floor"
            measure "$3" "$work/editor"
        else
            measure "$3" "$work/editor"
            measure "$2" "$work/floor"
        fi
    done
}

median() { # results file, column
    cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END {
        print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

report() { # what, unit, column, target
    local floorValue editorValue
    floorValue=$(median "$work/floor" "$3")
    editorValue=$(median "$work/editor" "$3")
    awk -v what="$1" -v unit="$2" -v f="$floorValue" -v e="$editorValue" -v t="$4" 'BEGIN {
        r = e / f
        printf "%-10s floor %9.1f %s   editor %9.1f %s   ratio %.3f   target <= %.2f   %s\n",
            what, f, unit, e, unit, r, t, (r <= t ? "met" : "NOT MET") }'
}
