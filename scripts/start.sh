#!/usr/bin/env bash
# Sets up, builds and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Without a display Qt fails at length and dumps core; say it in one line instead. --help,
# --version and a platform named by Qt's own option need none.
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]] &&
    ! printf '%s\n' "$@" | grep -qxE -- '--help|--version|--?platform'; then
    echo "start.sh: no display to show the editor on (DISPLAY and WAYLAND_DISPLAY are not set): run it in a desktop session, or with ssh -X" >&2
    exit 1
fi
exec build/editor/morvane "$@"
