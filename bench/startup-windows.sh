#!/usr/bin/env bash
# Start-up of the Windows editor against its floor program (the same window of stock Win32
# controls and nothing else), both cross-built (Release, in build-mingw-bench/) and run under
# Wine: each is started RUNS times in turn under a private Xvfb, timed from fork to the X server
# mapping its window. One Wine prefix and one running wineserver serve every start. The rounds
# run at each DPI listed (Wine's LogPixels; the floor does not scale, the editor does).
# Prints the medians and the ratio editor / floor at each DPI.
# Usage: bench/startup-windows.sh [RUNS] [DPI...]   (default 41 runs at 96 and 144 DPI;
#        MORVANE_XVFB_DISPLAY=:N uses that X server)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/startup/rounds.sh
source bench/startup/rounds.sh
runs=${1:-41}
dpis=("${@:2}")
((${#dpis[@]})) || dpis=(96 144)
build="build-mingw-bench"

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || ! command -v wine >/dev/null ||
    ! command -v Xvfb >/dev/null || ! command -v convert >/dev/null ||
    ! pkg-config --exists xcb; then
    scripts/setup.sh g++-mingw-w64-x86-64 wine wine64 xvfb libxcb1-dev imagemagick
fi
if [[ ! -f $build/build.ninja ]]; then
    cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DMORVANE_BUILD_TESTS=OFF \
        -DMORVANE_BUILD_BENCHMARKS=ON >/dev/null
fi
cmake --build $build | grep -v -e "^\[" -e "no work to do" || true
[[ -f $build/editor/win32/morvane.exe && -f $build/bench/morvane_startup_floor.exe ]]
watch=$build/window_map_watch
if [[ ! $watch -nt bench/startup/WindowMapWatch.cpp ]]; then
    # shellcheck disable=SC2046
    g++ -O2 -o "$watch" bench/startup/WindowMapWatch.cpp $(pkg-config --cflags --libs xcb)
fi

work=$(mktemp -d)
xvfb=
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    wineserver -k 2>/dev/null || true
    [[ -z $xvfb ]] || { kill "$xvfb"; wait "$xvfb"; } 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

if [[ -n ${MORVANE_XVFB_DISPLAY:-} ]]; then
    export DISPLAY=$MORVANE_XVFB_DISPLAY
else
    start_private_xvfb
fi

# A server that stays, so no start pays for starting it.
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot --init >/dev/null 2>&1 || true
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
# The editor loads level 0 from C:\junk\ at start-up: give it a full level to load.
mkdir -p "$WINEPREFIX/drive_c/junk"
write_full_level "$WINEPREFIX/drive_c/junk/map0.z80"

editor=$build/editor/win32/morvane.exe
floor=$build/bench/morvane_startup_floor.exe
measure() { # program, results file
    "$watch" wine "$1" >>"$2" 2>>"$work/stderr" || {
        cat "$work/stderr" >&2
        exit 1
    }
    # The killed program's Windows side is gone once the wineserver has noticed.
    sleep 0.2
}

echo "Windows start-up under $(wine --version): medians of $runs runs each, $(nproc) cores, $(date -u +%F)"
for dpi in "${dpis[@]}"; do
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >/dev/null 2>&1
    rm -f "$work/floor" "$work/editor"
    run_rounds "$runs" "$floor" "$editor"
    report "$dpi DPI" ms 1 1.10
done
