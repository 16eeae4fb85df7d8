#!/usr/bin/env bash
# Sets up, builds and runs every test, one stage after another: each prints a line as it starts
# and its time when it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
# The tests compare the system's messages in English; those that need another locale set it
# themselves, and the Windows tests set Wine's.
export LC_ALL=C.UTF-8
unset LANGUAGE

stage() {
    local name=$1 start=$SECONDS
    shift
    echo "== $name"
    if ! "$@"; then
        echo "== $name: failed after $((SECONDS - start)) s" >&2
        exit 1
    fi
    echo "== $name: $((SECONDS - start)) s"
}

stage "Set-up and build (build/)" scripts/setup.sh xvfb x11-utils imagemagick tiled \
    clang libclang-rt-14-dev llvm-14 g++-mingw-w64-x86-64 googletest wine wine64 locales \
    libc-l10n xdotool nsis unzip git strace dbus at-spi2-core python3-pyatspi
stage "Test locale" scripts/make-test-locale.sh
stage "Tests (ctest in build/)" ctest --test-dir build --output-on-failure
stage "start.sh without a display" bash tests/scripts/startTest.sh
# The Debian package, checked as a distribution would check it.
stage "Debian package check (build-pkg/)" scripts/lint-package.sh
# The same tests under the sanitizers, then the fuzzers, then the Windows build's tests (Wine),
# then the browser build's (headless Chromium).
stage "Sanitizers (build-asan/)" scripts/sanitize.sh
stage "Fuzzers, ${FUZZ_SECONDS:-60} s each (build-fuzz/)" scripts/fuzz.sh
stage "Windows build under Wine (build-mingw/)" scripts/windows-tests.sh
stage "Browser build in headless Chromium (build-web/)" scripts/web-tests.sh
echo "All tests passed in $SECONDS s."
