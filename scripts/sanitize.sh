#!/usr/bin/env bash
# Builds every test with AddressSanitizer, UndefinedBehaviorSanitizer and the standard library's
# own checks into build-asan/, and runs them all. Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
# The tests compare the system's messages in English, as in scripts/test.sh.
export LC_ALL=C.UTF-8
unset LANGUAGE

build="build-asan"
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
flags+=" -D_GLIBCXX_ASSERTIONS"
if [[ ! -f $build/build.ninja ]]; then
    cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVANE_BUILD_BENCHMARKS=OFF \
        -DCMAKE_CXX_FLAGS="-O1 $flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
fi
cmake --build $build -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))"

# Leaks inside third-party libraries (Qt's font and platform plugins) are listed, narrowly, in
# the suppressions file; our own code has none there.
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir $build --output-on-failure -j "$(nproc)"
