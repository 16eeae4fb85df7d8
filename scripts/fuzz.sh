#!/usr/bin/env bash
# Builds the fuzzers with clang into build-fuzz/ and runs each for FUZZ_SECONDS (default 60),
# starting from its seed corpus in fuzz/corpus/. Fails on the first finding; the input that
# caused it is kept in build-fuzz/findings/, and its stack is shown with functions and lines.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang++ >/dev/null ||
    ! compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null ||
    ! compgen -G "/usr/lib/llvm-*/bin/llvm-symbolizer" >/dev/null; then
    scripts/setup.sh clang libclang-rt-14-dev llvm-14
fi
# A finding's stack shows functions and lines only through the symbolizer of clang's own LLVM.
llvm=$(clang++ -print-resource-dir | sed 's|/lib/clang/.*||')
symbolizer=$llvm/bin/llvm-symbolizer
[[ -x $symbolizer ]] ||
    symbolizer=$(compgen -G "/usr/lib/llvm-*/bin/llvm-symbolizer" | sort -V | tail -n 1 || true)
export ASAN_SYMBOLIZER_PATH=$symbolizer UBSAN_SYMBOLIZER_PATH=$symbolizer

seconds=${FUZZ_SECONDS:-60}
build="build-fuzz"
if [[ ! -f $build/build.ninja ]]; then
    CC=clang CXX=clang++ cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DMORVANE_BUILD_FUZZERS=ON
fi
cmake --build $build -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p $build/findings

# target, corpus, longest input: the decoder gets more than 768 groups' worth of bytes.
for entry in DecoderFuzzer:decoder:4096 LevelFuzzer:level:64 RoundTripFuzzer:roundtrip:1024; do
    IFS=: read -r target corpus longest <<<"$entry"
    # New inputs go to the build tree; the seed corpus in the source tree is only read.
    mkdir -p "$build/corpus/$corpus"
    rm -f "$build/findings/$target"-*
    echo "== $target: ${seconds}s"
    # Progress lines ("#1234 NEW ...") are left out; findings and the final stats are shown.
    set +e
    "$build/fuzz/$target" -max_total_time="$seconds" -max_len="$longest" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
        "$build/corpus/$corpus" "fuzz/corpus/$corpus" 2>&1 | grep -Ev '^(#[0-9]|"|###### )'
    status=${PIPESTATUS[0]}
    set -e
    if ((status != 0)) || compgen -G "$build/findings/$target-*" >/dev/null; then
        echo "$target found a fault (exit $status); the input is in $build/findings/" >&2
        exit 1
    fi
done
echo "Fuzzers: no findings in ${seconds}s each."
