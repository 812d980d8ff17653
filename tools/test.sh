#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (with a few kills of the real
# canopy-sim and the fuzz corpus replayed); runs each fuzz target briefly under libFuzzer where
# clang is installed; then builds again with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the tests there too.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

jobs=$(nproc)
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCANOPY_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  # Tests that start the desktop client need a display; xvfb-run gives them one.
  if command -v xvfb-run >/dev/null && [[ -z "${DISPLAY:-}" ]]; then
    xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir "$dir" --output-on-failure -j"$jobs"
  else
    ctest --test-dir "$dir" --output-on-failure -j"$jobs"
  fi
}

run_suite build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The fuzz targets under libFuzzer, a few seconds each on the corpus in tests/fuzz/corpus/ (the
# release and sanitizer suites replay that corpus without libFuzzer).
if command -v clang++ >/dev/null && [[ "${CANOPY_SKIP_FUZZ:-0}" != 1 ]]; then
  # -O1 with line tables only and no sanitizers: the quickest build libFuzzer can explore with
  # (the sanitizer suite below replays the corpus under ASan and UBSan). Warnings are the g++
  # builds' to stop; clang's own extra ones are shown here, not fatal.
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O1 -gline-tables-only" -DCANOPY_FUZZ=ON \
    -DCANOPY_FUZZ_SANITIZE=OFF -DCANOPY_WERROR=OFF >/dev/null
  cmake --build build/fuzz -j"$jobs" --target fuzz_all
  ctest --test-dir build/fuzz --output-on-failure -j"$jobs"
fi
if [[ "${CANOPY_SKIP_SANITIZERS:-0}" != 1 ]]; then
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DCANOPY_SANITIZE=ON -DCANOPY_BENCH=OFF
fi
echo "all tests passed"
