#!/usr/bin/env bash
# Starts the editor in a real X server (Xvfb) on a D-Bus session of its own with the
# accessibility bus, and runs realInputTest.py on its window: names read as a screen reader
# reads them, and the wheel, Ctrl+A and the focus driven with real X input.
# Usage: realInputTest.sh path/to/morvane
set -euo pipefail
# shellcheck source=tests/editor/e2e/xvfb.sh
source "$(dirname "$0")/xvfb.sh"

editor=$1
here=$(cd "$(dirname "$0")" && pwd)
# Debian's own Python, which has the AT-SPI bindings, whatever else is first on the PATH.
python=/usr/bin/python3
missing=
for tool in Xvfb xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher "$python"; do
    command -v "$tool" >/dev/null || missing=$tool
done
[[ -z $missing ]] && ! "$python" -c 'import pyatspi' 2>/dev/null && missing=python3-pyatspi
if [[ -n $missing ]]; then
    if [[ ${CI:-} == true ]]; then
        echo "FAIL: $missing is not installed" >&2
        exit 1
    fi
    echo "SKIP: $missing is not installed (Debian: xvfb xdotool dbus at-spi2-core python3-pyatspi)"
    exit 77
fi

# The session's bus, and the accessibility services it starts, get the test's own home and
# runtime folders, and write to a file of their own: they would keep the caller's output open
# after the test ends.
if [[ -z ${MORVANE_TEST_WORK:-} ]]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -m 700 "$work/runtime"
    mkdir "$work/home"
    status=0
    MORVANE_TEST_WORK=$work HOME=$work/home XDG_RUNTIME_DIR=$work/runtime \
        dbus-run-session -- bash "$0" "$@" >"$work/session.log" 2>&1 </dev/null || status=$?
    grep -v -e 'fd limit' -e 'dbus-daemon\[' -e 'SpiRegistry' "$work/session.log" || true
    exit "$status"
fi

work=$MORVANE_TEST_WORK
xvfb_pid=
editor_pid=
cleanup() {
    local pid
    for pid in $editor_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || continue
        wait "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT

start_xvfb "$work"
export DISPLAY=$display

# The accessibility bus is started before the editor, which looks for it as it starts.
"$python" -c 'import pyatspi; pyatspi.Registry.getDesktop(0)' 2>/dev/null
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0" \
    "$editor" >"$work/editor.log" 2>&1 &
editor_pid=$!

find_window
"$python" "$here/realInputTest.py" "$window"
