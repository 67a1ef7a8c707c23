#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, AddressSanitizer and UndefinedBehaviorSanitizer) in
# build/fuzz, writes their seed corpora, and runs each target for a bounded time, as many at
# once as there are cores. Fails on a crash, a leak, a hang, a sanitizer report or a broken
# check of a harness; the input that did it is kept in build/fuzz/artifacts.
#
#   scripts/fuzz.sh                 the CI targets, FUZZ_SECONDS (30) each
#   scripts/fuzz.sh dct lbl         the named targets
#   FUZZ_SECONDS=600 scripts/fuzz.sh datamatrix
set -euo pipefail
cd "$(dirname "$0")/.."

# Every target runs here; the reproducers of the faults fuzzing found are among their seeds.
CI_TARGETS=(storage filer inifile dct lbl linearcode pdf417 datamatrix code16k maxicode gs1 tecfont
            dbf frp texttable connstring modelfolder recordselection bth batchtable adt storageini
            paodata formula picking historic backup importjobs importtext phraseimport rights
            formatlibrary fieldstream paradox xls formatmodel mdb frpform)
TARGETS=("$@")
if ((${#TARGETS[@]} == 0)); then
  TARGETS=("${CI_TARGETS[@]}")
fi
SECONDS_EACH="${FUZZ_SECONDS:-30}"

bash scripts/install-deps.sh
start=$SECONDS
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DVANTU_SANITIZE=ON \
      -DVANTU_FUZZ=ON -DVANTU_BUILD_TESTS=OFF -DVANTU_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/fuzz --target vantu_fuzzers
built=$SECONDS
echo "Fuzz build time: $((built - start)) s"

out=build/fuzz/run
# The harnesses' scratch files go to a folder of the tree, emptied at each run.
export TMPDIR="$PWD/build/fuzz/tmp"
rm -rf build/fuzz/seeds "$out" "$TMPDIR"
mkdir -p "$out" build/fuzz/artifacts "$TMPDIR"
# The seed writer draws widgets too: the same leak rules hold for it.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp}"
QT_QPA_PLATFORM=offscreen build/fuzz/bin/vantu_fuzz_seeds build/fuzz/seeds

export SECONDS_EACH out

# One target: its corpus grows in build/fuzz/corpus across runs, the seeds are read only.
fuzz_one() {
  local t=$1
  mkdir -p "build/fuzz/corpus/$t"
  if build/fuzz/bin/"fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="build/fuzz/artifacts/$t-" "build/fuzz/corpus/$t" "build/fuzz/seeds/$t" \
       >"$out/$t.log" 2>&1; then
    echo "fuzz_$t: passed ($(grep -Eo '^Done [0-9]+ runs' "$out/$t.log" | cut -d' ' -f2) runs)"
  else
    echo "fuzz_$t: FAILED, log in $out/$t.log"
    grep -E -A40 '^==[0-9]+==ERROR|runtime error|^SUMMARY' "$out/$t.log" | head -60 || true
    return 1
  fi
}
export -f fuzz_one

status=0
printf '%s\n' "${TARGETS[@]}" | xargs -P "$(nproc)" -I{} bash -c 'fuzz_one "$1"' _ {} || status=1
echo "Fuzz time: $((SECONDS - built)) s"
exit $status
