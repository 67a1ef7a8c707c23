#!/usr/bin/env bash
# The README's pictures, made by the program itself: builds the test tree's program_screenshots
# and runs it offscreen. It runs the program's own start-up with a sample label, grabs the main
# window once the label shows in the designer, then the print preview of that label, and fails
# when the program does not start, does not open the label or shows no preview.
#
#   scripts/screenshots.sh              writes docs/main-window.png and docs/print-preview.png
#   scripts/screenshots.sh /tmp/shots   writes them there instead (CI)
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-docs}")"
mkdir -p "$out"

bash scripts/install-deps.sh
# The test tree, configured as scripts/test.sh configures it: the stand-ins of the parts not
# built yet are built with the tests only.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTU_SANITIZE=ON \
      -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DVANTU_BUILD_TESTS=ON -DVANTU_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build/test --target program_screenshots

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp}"
export VANTU_SOURCE_DIR="$PWD" VANTU_SCREENSHOTS="$out"
VANTU_HOME="$(mktemp -d)"
export VANTU_HOME
trap 'rm -rf "$VANTU_HOME"' EXIT
# The program's single-instance socket and its D-Bus name stay within this run.
(cd build/test/bin && dbus-run-session -- ./program_screenshots)
echo "Screenshots: $out/main-window.png, $out/print-preview.png"
