#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench/) and runs them all. Every figure is a ratio to
# a floor measured in the same run, since absolute times on a shared machine drift.
# Usage: scripts/bench.sh [start-up runs]
set -euo pipefail
cd "$(dirname "$0")/.."
MORVANE_BUILD_DIR=build-bench MORVANE_CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Release" \
    scripts/setup.sh libxcb1-dev xvfb jq

build="build-bench"
results=$build/bench-results
mkdir -p "$results"
export QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1

echo "Morvane benchmarks, $(date -u +%F), $(nproc) cores"
for benchmark in map_codec_bench dispmap_bench paint_step_bench morvane_map_bench; do
    [[ -x $build/bench/$benchmark ]] || continue
    "$build/bench/$benchmark" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_out="$results/$benchmark.json" --benchmark_out_format=json \
        >"$results/$benchmark.log" 2>&1 || { cat "$results/$benchmark.log" >&2; exit 1; }
    jq -r '.benchmarks[] | select(.error_occurred) | "\(.name): \(.error_message)"' \
        "$results/$benchmark.json" >&2
    # The median of the repetitions, for each benchmark.
    jq -r '.benchmarks[] | select(.aggregate_name == "median") |
        [.run_name, .floor_ns, .subject_ns, .ratio, .target,
         (if .target == 0 then "(for comparison)" elif .ratio <= .target then "met"
          else "NOT MET" end)] | @tsv' \
        "$results/$benchmark.json" |
        awk -F'\t' '{ target = $5 == 0 ? "     -" : sprintf("%6.2f", $5)
            printf "%-32s floor %10.1f ns   subject %10.1f ns   ratio %6.2f   target <= %s   %s\n",
                $1, $2, $3, $4, target, $6 }'
done
bench/startup.sh "$build" "${1:-61}"
