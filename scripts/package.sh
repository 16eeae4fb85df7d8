#!/usr/bin/env bash
# Builds the Debian package of the editor into build-pkg/: morvane_<version>-<revision>_<arch>.deb,
# built as Debian builds its own: -O2 -g, hardened, then stripped.
# Install it with: sudo apt-get install ./build-pkg/morvane_*.deb
# The maintainer is a cache setting: cmake -B build-pkg -DMORVANE_PACKAGE_MAINTAINER="Name <mail>"
# Usage: scripts/package.sh [extra-package ...]   (Debian packages to install as well)
set -euo pipefail
cd "$(dirname "$0")/.."
MORVANE_BUILD_DIR=build-pkg \
    MORVANE_CMAKE_ARGS="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCHMARKS=OFF" \
    scripts/setup.sh dpkg-dev "$@"
(cd build-pkg && cpack -G DEB)
ls build-pkg/morvane_*.deb
