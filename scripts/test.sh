#!/usr/bin/env bash
# Installs what is missing, builds the test tree (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
start=$SECONDS
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTU_SANITIZE=ON \
      -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DVANTU_BUILD_TESTS=ON -DVANTU_BUILD_BENCHMARKS=ON
cmake --build build/test
built=$SECONDS
echo "Build time: $((built - start)) s"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp}"
if [ -z "${VANTU_HOME:-}" ]; then
  VANTU_HOME="$(mktemp -d)"
  export VANTU_HOME
  trap 'rm -rf "$VANTU_HOME"' EXIT
fi
# The automation tests talk over a private session bus.
status=0
dbus-run-session -- ctest --test-dir build/test --output-on-failure -j"$(nproc)" || status=$?
echo "Test time: $((SECONDS - built)) s"
exit $status
