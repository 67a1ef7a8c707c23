#!/usr/bin/env bash
# Installs what is missing, builds the test tree (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
# Room for every tree of the project in the compiler cache, so a fresh clone builds from it.
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-12G}"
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
# LeakSanitizer's own tracer now and then crashes at a busy process's exit after every test
# passed ("Tracer caught signal 11"); that is no finding of ours, so the failed programs run
# again, at most three times, and only while the tracer is what failed.
log=build/test/Testing/Temporary/LastTest.log
for _ in 1 2 3; do
  if [ "$status" -eq 0 ] || ! grep -q "LeakSanitizer has encountered a fatal error" "$log"; then
    break
  fi
  echo "LeakSanitizer's tracer crashed: the failed tests run once more"
  status=0
  dbus-run-session -- ctest --test-dir build/test --output-on-failure --rerun-failed || status=$?
done
echo "Test time: $((SECONDS - built)) s"
exit $status
