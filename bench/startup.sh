#!/usr/bin/env bash
# Start-up of the editor against the floor program (the same window of stock controls and
# nothing else): each is started RUNS times in turn under a private Xvfb, timed from fork to
# the X server mapping its window, and its peak resident memory read when it is killed there.
# Prints the medians and the ratios editor / floor.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-bench}")
runs=${2:-61}

editor=$build/editor/morvane
floor=$build/bench/morvane_startup_floor
watch=$build/bench/window_map_watch
for program in "$editor" "$floor" "$watch"; do
    [[ -x $program ]] || { echo "missing $program: build $build first" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=
cleanup() {
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb writes its display number to the pipe once it accepts clients.
mkfifo "$work/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
read -r display <"$work/display"
mkdir -m 700 "$work/runtime"
export DISPLAY=:$display QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 XDG_RUNTIME_DIR=$work/runtime

# The editor loads level 0 at start-up from its default directory, the junk folder in the home
# folder here. Give it a private home with a full level to load.
mkdir -p "$work/home/junk"
{
    for ((cell = 0; cell < 768; cell++)); do
        printf ',$0%X' $((RANDOM % 16))
    done
    printf ',$FF\r\n'
} >"$work/home/junk/map0.z80"
export HOME=$work/home

measure() { # program, results file
    (cd "$work/home" && "$watch" "$1") >>"$2" 2>>"$work/stderr" || {
        cat "$work/stderr" >&2
        exit 1
    }
}

# One round first to warm the caches of the file system and of fontconfig; not counted.
measure "$floor" /dev/null
measure "$editor" /dev/null
# Each goes first in every other round, so neither always finds the caches as the other left them.
for ((run = 0; run < runs; run++)); do
    if ((run % 2 == 0)); then
        measure "$floor" "$work/floor"
        measure "$editor" "$work/editor"
    else
        measure "$editor" "$work/editor"
        measure "$floor" "$work/floor"
    fi
done

median() { # column of a results file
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
echo "start-up and peak memory: medians of $runs runs each, $(nproc) cores, $(date -u +%F)"
report "start-up" ms 1 1.10
report "peak RSS" kB 2 1.05
