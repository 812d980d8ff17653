#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (with a few kills of the real
# canopy-sim and the fuzz corpus replayed); checks the Debian package; runs each fuzz target
# briefly under libFuzzer where clang is installed; then builds again with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the tests there too.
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

# The Debian package, installed into a clean folder (no root needed) and the headless demo
# started from it, away from the source tree.
(cd build/release && rm -f canopy_*.deb && cpack -G DEB >/dev/null)
pkgroot=$(mktemp -d)
trap 'rm -rf "$pkgroot"' EXIT
dpkg -x build/release/canopy_*.deb "$pkgroot"
(cd "$pkgroot" && env -u CANOPY_CONTENT_DIR -u CANOPY_DATA_DIR ./usr/bin/canopy-sim \
  --data-dir "$pkgroot/data" --quiet \
  --script ./usr/share/canopy/content/demo/first-minutes.txt >"$pkgroot/demo.txt")
grep -q "^events: " "$pkgroot/demo.txt"
echo "the package installs and its headless demo runs"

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

# The browser build, from the clone's own sources (tools/build-web.sh fetches and builds every
# library; nothing is cached): the driver built to WebAssembly must play the end-to-end scripts
# exactly as the native one does, the page's fetch must answer a real server as the threaded
# HTTP does, and the page must play in headless Chromium. CANOPY_SKIP_WEB=1 leaves it out.
if [[ "${CANOPY_SKIP_WEB:-0}" != 1 ]]; then
  CANOPY_WEB_JOBS=$jobs tools/build-web.sh
  tools/web-e2e.sh build/release/app/canopy-sim build/web/app/canopy-sim.js
  node --no-experimental-fetch tests/web/http-fetch.js build/web/canopy-web-http-check.js
  echo "the fetch path answers as the threaded HTTP does"
  # The page in headless Chromium: menu, Play, touch, a reload keeping the save (77: skipped).
  tools/web-smoke.py build/web/app/web || [[ $? == 77 ]]
fi
if [[ "${CANOPY_SKIP_SANITIZERS:-0}" != 1 ]]; then
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DCANOPY_SANITIZE=ON -DCANOPY_BENCH=OFF
fi
echo "all tests passed"
