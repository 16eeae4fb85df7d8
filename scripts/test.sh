#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh xvfb x11-utils imagemagick tiled \
    clang libclang-rt-14-dev g++-mingw-w64-x86-64 googletest wine wine64 locales libc-l10n \
    xdotool nsis unzip dbus at-spi2-core python3-pyatspi
scripts/make-test-locale.sh
ctest --test-dir build --output-on-failure
# The Debian package, checked as a distribution would check it.
scripts/lint-package.sh
# The same tests under the sanitizers, then the fuzzers, then the Windows build's tests (Wine).
scripts/sanitize.sh
scripts/fuzz.sh
scripts/windows-tests.sh
