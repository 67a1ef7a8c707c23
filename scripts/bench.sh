#!/usr/bin/env bash
# Builds the benchmark programs in a release tree of their own (build/bench: the flags of the
# tree scripts/run.sh builds, no sanitizers, with the test support the benchmarks draw on) and
# runs them. Arguments go to every program, e.g. --benchmark_repetitions=3.
#
#   scripts/bench.sh                          every benchmark
#   BENCHMARKS=evaluator_bench scripts/bench.sh   the named programs only
#
# "road" is the whole road (scripts/road_bench.py): the program of the tree, started by a
# private session bus for automation, prints every row of a dBase table on a ZPL printer on
# "FILE:"; labels a second and the program's peak resident memory. Its settings:
#   ROAD_ROWS=10000,100000   the table sizes
#   ROAD_ROUNDS=3            runs of each size and program folder, their medians reported
#   ROAD_PROGRAMS="a/bin b/bin"  the program folders to print with (default build/bench/bin);
#                            with several, their runs alternate, so that old and new are
#                            measured side by side on one machine
#   ROAD_SETUP=path          the setup program vantu_road_setup of a tree that builds the tests;
#                            given, nothing is built for the road
set -euo pipefail
cd "$(dirname "$0")/.."
PROGRAMS=(${BENCHMARKS:-evaluator_bench drivers_engine_benchmark printengine_page_loop_bench importservice_bench road})

road=0
TARGETS=()
for program in "${PROGRAMS[@]}"; do
  if [ "$program" = road ]; then road=1; else TARGETS+=("$program"); fi
done
# What the program prints the road with, beside the program: its component libraries, the
# barcode libraries, the ZPL driver, the resources.
if [ "$road" = 1 ] && [ -z "${ROAD_SETUP:-}" ]; then
  TARGETS+=(vantu_road_setup Vantu Format Linearcode Matrixcode Evaluator ZebraDriver Tablestore
            vantu_resources)
fi

bash scripts/install-deps.sh
if [ ${#TARGETS[@]} -gt 0 ]; then
  cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DVANTU_BUILD_TESTS=ON -DVANTU_BUILD_BENCHMARKS=ON >/dev/null
  cmake --build build/bench --target "${TARGETS[@]}"
fi

export QT_QPA_PLATFORM=offscreen
VANTU_HOME="$(mktemp -d)"
export VANTU_HOME
trap 'rm -rf "$VANTU_HOME"' EXIT
for program in "${PROGRAMS[@]}"; do
  if [ "$program" = road ]; then
    read -r -a folders <<<"${ROAD_PROGRAMS:-build/bench/bin}"
    /usr/bin/python3 scripts/road_bench.py --setup "${ROAD_SETUP:-build/bench/bin/vantu_road_setup}" \
        --rows "${ROAD_ROWS:-10000,100000}" --rounds "${ROAD_ROUNDS:-3}" "${folders[@]}"
  else
    build/bench/bin/"$program" "$@"
  fi
done
