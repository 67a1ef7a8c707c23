#!/usr/bin/env bash
# Installs what is missing and builds the release tree build/release: the program folder
# build/release/bin with the program, its component libraries, plug-ins, resources and D-Bus
# activation file; no test, no benchmark, no test support.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-12G}"
bash scripts/install-deps.sh
echo "Configuring the release tree in build/release"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DVANTU_BUILD_TESTS=OFF -DVANTU_BUILD_BENCHMARKS=OFF >/dev/null
echo "Building Vantu into build/release/bin with $(nproc) jobs: a first build compiles" \
     "everything (the README's \"Setting up\" says how long it takes), a later one what changed"
start=$SECONDS
cmake --build build/release
echo "Release build time: $((SECONDS - start)) s"
