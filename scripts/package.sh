#!/usr/bin/env bash
# Builds the Debian package of the editor into build-pkg/: morvane_<version>_<arch>.deb.
# Install it with: sudo apt-get install ./build-pkg/morvane_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
MORVANE_BUILD_DIR=build-pkg \
    MORVANE_CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCHMARKS=OFF" \
    scripts/setup.sh dpkg-dev
(cd build-pkg && cpack -G DEB)
ls build-pkg/morvane_*.deb
