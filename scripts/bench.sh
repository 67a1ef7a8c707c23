#!/usr/bin/env bash
# Builds the benchmark programs in a release tree of their own (build/bench: the flags of the
# tree scripts/run.sh builds, no sanitizers, with the test support the benchmarks draw on) and
# runs them. Arguments go to every program, e.g. --benchmark_repetitions=3.
#
#   scripts/bench.sh                          every benchmark
#   BENCHMARKS=evaluator_bench scripts/bench.sh   the named programs only
set -euo pipefail
cd "$(dirname "$0")/.."
PROGRAMS=(${BENCHMARKS:-evaluator_bench drivers_engine_benchmark printengine_page_loop_bench importservice_bench})

bash scripts/install-deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DVANTU_BUILD_TESTS=ON -DVANTU_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build/bench --target "${PROGRAMS[@]}"

export QT_QPA_PLATFORM=offscreen
VANTU_HOME="$(mktemp -d)"
export VANTU_HOME
trap 'rm -rf "$VANTU_HOME"' EXIT
for program in "${PROGRAMS[@]}"; do
  build/bench/bin/"$program" "$@"
done
