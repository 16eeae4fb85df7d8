#!/usr/bin/env bash
# scripts/start.sh without a display: a line of its own saying so, last, and a failure status,
# instead of Qt's long message and a core dump; with --version the editor still starts.
set -euo pipefail
cd "$(dirname "$0")/../.."

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
set +e
said=$("${headless[@]}" bash scripts/start.sh 2>&1 >/dev/null)
status=$?
set -e
[[ $status == 1 ]] || fail "start.sh without a display ended with status $status"
[[ $(tail -n 1 <<<"$said") == "start.sh: no display to show the editor on (DISPLAY and WAYLAND_DISPLAY are not set): run it in a desktop session, or with ssh -X" ]] ||
    fail "start.sh without a display said: $said"
"${headless[@]}" bash scripts/start.sh --version 2>/dev/null | grep -q '^morvane [0-9]' ||
    fail "start.sh --version without a display printed no version"
echo "PASS: start.sh without a display says so in one line"
