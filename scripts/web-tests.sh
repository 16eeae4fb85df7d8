#!/usr/bin/env bash
# Builds the editor for the browser (scripts/web.sh --build) and runs its tests in Debian's
# headless Chromium, driven through chromium-driver from a new empty profile; the page is
# served on 127.0.0.1 only, on a free port.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/as-root.sh
source scripts/as-root.sh

packages=(emscripten chromium chromium-driver python3-selenium cmake ninja-build)
missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if ((${#missing[@]} > 0)); then
    find_as_root || { echo "Please install these packages as root: ${missing[*]}" >&2; exit 1; }
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

scripts/web.sh --build
# Debian's python3, whose modules hold Selenium, whatever python3 comes first on PATH.
/usr/bin/python3 tests/web/webTest.py build-web/site
/usr/bin/python3 tests/web/startLevelTest.py build-web/site
