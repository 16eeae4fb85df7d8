#!/usr/bin/env bash
# Builds the editor for the browser (scripts/web.sh --build) and runs its tests in Debian's
# headless Chromium, driven through chromium-driver from a new empty profile; the page is
# served on 127.0.0.1 only, on a free port. First the window's shared test bodies, built for
# the browser in build-web-tests/ and run in the editor's page; then the page's own tests.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/as-root.sh
source scripts/as-root.sh

packages=(emscripten googletest chromium chromium-driver python3-selenium python3-websocket cmake
          ninja-build)
install_missing "${packages[@]}"

scripts/web.sh --build

# Debian's Emscripten finds its node modules only through NODE_PATH when it optimises.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
tests=build-web-tests
if [[ ! -f $tests/build.ninja ]]; then
    emcmake cmake -S . -B $tests -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DMORVANE_BUILD_BENCHMARKS=OFF >/dev/null
fi
cmake --build $tests -j4 --target editor_web_tests

# Debian's python3, whose modules hold Selenium, whatever python3 comes first on PATH.
/usr/bin/python3 tests/web/windowTests.py $tests/test-site
/usr/bin/python3 tests/web/webTest.py build-web/site
/usr/bin/python3 tests/web/startLevelTest.py build-web/site
