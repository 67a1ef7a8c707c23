#!/usr/bin/env bash
# Installs what is missing, builds the release tree and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DVANTU_BUILD_TESTS=OFF -DVANTU_BUILD_BENCHMARKS=ON
cmake --build build/release
exec build/release/bin/Vantu "$@"
