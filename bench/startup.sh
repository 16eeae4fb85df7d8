#!/usr/bin/env bash
# Start-up of the editor against the floor program (the same window of stock controls and
# nothing else): each is started RUNS times in turn under a private Xvfb, timed from fork to
# the X server mapping its window, and its peak resident memory read when it is killed there.
# Prints the medians and the ratios editor / floor.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/startup/rounds.sh
source bench/startup/rounds.sh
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
    [[ -z $xvfb ]] || { kill "$xvfb"; wait "$xvfb"; } 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_private_xvfb
mkdir -m 700 "$work/runtime"
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 XDG_RUNTIME_DIR=$work/runtime

# The editor loads level 0 at start-up from its default directory, the junk folder in the home
# folder here. Give it a private home with a full level to load.
mkdir -p "$work/home/junk"
write_full_level "$work/home/junk/map0.z80"
export HOME=$work/home

measure() { # program, results file
    (cd "$work/home" && "$watch" "$1") >>"$2" 2>>"$work/stderr" || {
        cat "$work/stderr" >&2
        exit 1
    }
}

run_rounds "$runs" "$floor" "$editor"
echo "start-up and peak memory: medians of $runs runs each, $(nproc) cores, $(date -u +%F)"
report "start-up" ms 1 1.10
report "peak RSS" kB 2 1.05
