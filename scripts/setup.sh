#!/usr/bin/env bash
# Installs what is missing from Debian's packages, then configures (once) and builds into build/.
# Usage: scripts/setup.sh [extra-package ...]
# MORVANE_BUILD_DIR and MORVANE_CMAKE_ARGS choose another build folder and its configuration.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/as-root.sh
source scripts/as-root.sh

packages=(cmake ninja-build g++ pkg-config libgtest-dev libbenchmark-dev qt6-base-dev
          fonts-dejavu-core "$@")

install_missing "${packages[@]}"

build=${MORVANE_BUILD_DIR:-build}
read -r -a cmake_args <<<"${MORVANE_CMAKE_ARGS:--DCMAKE_BUILD_TYPE=RelWithDebInfo}"
if [[ ! -f $build/build.ninja ]]; then
    cmake -S . -B "$build" -G Ninja "${cmake_args[@]}"
fi
cmake --build "$build"
