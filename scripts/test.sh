#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
# The tests compare the system's messages in English; those that need another locale set it
# themselves, and the Windows tests set Wine's.
export LC_ALL=C.UTF-8
unset LANGUAGE
scripts/setup.sh xvfb x11-utils imagemagick tiled \
    clang libclang-rt-14-dev llvm-14 g++-mingw-w64-x86-64 googletest wine wine64 locales \
    libc-l10n xdotool nsis unzip
scripts/make-test-locale.sh
ctest --test-dir build --output-on-failure
bash tests/scripts/startTest.sh
# The Debian package, checked as a distribution would check it.
scripts/lint-package.sh
# The same tests under the sanitizers, then the fuzzers, then the Windows build's tests (Wine).
scripts/sanitize.sh
scripts/fuzz.sh
scripts/windows-tests.sh
