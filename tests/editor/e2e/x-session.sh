# shellcheck shell=bash
# Sourced by the tests that run the editor in a real X window: checks the tools they need, makes a
# temporary folder with a home of its own ($work/home) that goes at exit with the X server and
# the editor, starts a private Xvfb ($display, also exported as DISPLAY) and starts the editor.

# Skips the test when a tool is missing, except on CI, where that is a failure.
require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            if [[ ${CI:-} == true ]]; then
                echo "FAIL: $tool is not installed" >&2
                exit 1
            fi
            echo "SKIP: $tool is not installed (Debian: xvfb x11-utils xdotool imagemagick)"
            exit 77
        fi
    done
}

work=$(mktemp -d)
xvfb_pid=
editor_pid=
cleanup() {
    [[ -z $editor_pid ]] || { kill "$editor_pid"; wait "$editor_pid"; } 2>/dev/null || true
    [[ -z $xvfb_pid ]] || { kill "$xvfb_pid"; wait "$xvfb_pid"; } 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime"
mkdir "$work/home"

# shellcheck source=tests/editor/e2e/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

# Under AddressSanitizer, strict string checks take libxkbcommon-x11's strndup of an X atom name,
# which is exactly as long as its buffer and has no terminating zero, for an overflow.
start_editor() { # path/to/morvane
    HOME=$work/home XDG_RUNTIME_DIR=$work/runtime DISPLAY=$display QT_QPA_PLATFORM=xcb \
        QT_SCALE_FACTOR=1 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0" \
        "$1" >"$work/editor.log" 2>&1 &
    editor_pid=$!
}

# Ends the editor as the user would close it, so that its end is no failure of the test.
stop_editor() {
    kill "$editor_pid"
    wait "$editor_pid" 2>/dev/null || true
    editor_pid=
}
