#!/usr/bin/env bash
# Builds the editor for the browser into build-web/site/ (index.html and what it loads) with
# Debian's Emscripten, then serves that folder on http://127.0.0.1:PORT/ (8000 unless given).
# Usage: scripts/web.sh [--build | PORT]    --build only builds.
# Any static web server can serve the folder; there is no server code.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/as-root.sh
source scripts/as-root.sh

build_only=false
port=8000
case ${1:-} in
    --build) build_only=true ;;
    "") ;;
    *[!0-9]*) echo "Usage: scripts/web.sh [--build | PORT]" >&2; exit 2 ;;
    *) port=$1 ;;
esac

if ! command -v emcc >/dev/null || ! command -v ninja >/dev/null || ! command -v cmake >/dev/null; then
    install_missing emscripten cmake ninja-build
fi

# Debian's Emscripten finds its node modules only through NODE_PATH when it optimises.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
build="build-web"
if [[ ! -f $build/build.ninja ]]; then
    emcmake cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCHMARKS=OFF >/dev/null
fi
cmake --build $build
echo "The site is in $build/site/"

if ! $build_only; then
    echo "Serving it on http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory $build/site
fi
