#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds again with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs the tests there too.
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
if [[ "${CANOPY_SKIP_SANITIZERS:-0}" != 1 ]]; then
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DCANOPY_SANITIZE=ON -DCANOPY_BENCH=OFF
fi
echo "all tests passed"
