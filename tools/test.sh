#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (with a few kills of the real
# canopy-sim and the fuzz corpus replayed); checks the Debian package; builds the browser pieces
# and plays them; then builds again with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# the tests there too, with each fuzz target briefly under libFuzzer where clang is installed.
# The builds are made once and thrown away, so they keep no debug information and compile each
# game library in batches (CANOPY_UNITY): the whole run must fit a two-core machine.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each step's wall time and the CPU time of all it ran: a two-core machine takes about half the
# CPU time in wall time.
tick=$(getconf CLK_TCK)
cpu_ticks() {
  local stat
  read -r -a stat </proc/$$/stat
  echo $((stat[15] + stat[16]))
}
mark_wall=$SECONDS
mark_cpu=$(cpu_ticks)
step_done() {
  local now
  now=$(cpu_ticks)
  printf '== %s: %d s, %d CPU-s\n' "$1" $((SECONDS - mark_wall)) $(((now - mark_cpu) / tick))
  mark_wall=$SECONDS
  mark_cpu=$now
}

tools/install-deps.sh
step_done "dependencies"

jobs=$(nproc)
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCANOPY_WERROR=ON -DCANOPY_UNITY=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  step_done "$dir: build"
  # Tests that start the desktop client need a display; xvfb-run gives them one.
  if command -v xvfb-run >/dev/null && [[ -z "${DISPLAY:-}" ]]; then
    xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir "$dir" --output-on-failure -j"$jobs"
  else
    ctest --test-dir "$dir" --output-on-failure -j"$jobs"
  fi
  step_done "$dir: tests"
}

run_suite build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG"

# The Debian package: lintian (Debian's own check) finds no error or warning in it; then it is
# installed into a clean folder (no root needed) and the headless demo started from it, away
# from the source tree.
(cd build/release && rm -f canopy_*.deb && cpack -G DEB >/dev/null)
lintian --fail-on error,warning --tag-display-limit 0 build/release/canopy_*.deb
echo "lintian finds nothing to warn of in the package"
pkgroot=$(mktemp -d)
trap 'rm -rf "$pkgroot"' EXIT
dpkg -x build/release/canopy_*.deb "$pkgroot"
(cd "$pkgroot" && env -u CANOPY_CONTENT_DIR -u CANOPY_DATA_DIR ./usr/games/canopy-sim \
  --data-dir "$pkgroot/data" --quiet \
  --script ./usr/share/canopy/content/demo/first-minutes.txt >"$pkgroot/demo.txt")
grep -q "^events: " "$pkgroot/demo.txt"
echo "the package installs and its headless demo runs"
step_done "package"

# The browser build, from the clone's own sources (tools/build-web.sh fetches every library's
# sources from Debian and builds them; nothing is cached, nothing read from beside the clone): the driver built to WebAssembly must play the end-to-end scripts
# exactly as the native one does, the page's fetch must answer a real server as the threaded
# HTTP does, and the page must play in headless Chromium. CANOPY_SKIP_WEB=1 leaves it out.
if [[ "${CANOPY_SKIP_WEB:-0}" != 1 ]]; then
  # A user's clone has nothing beside it: no build file may read from there.
  if git grep -n -e '\.\./shared' -e 'shared/vendor' -- CMakeLists.txt cmake tools app/web ':!tools/test.sh'; then
    echo "the build reads from beside the clone" >&2
    exit 1
  fi
  CANOPY_WEB_JOBS=$jobs tools/build-web.sh
  tools/web-e2e.sh build/release/app/canopy-sim build/web/app/canopy-sim.js
  node --no-experimental-fetch tests/web/http-fetch.js build/web/canopy-web-http-check.js
  echo "the fetch path answers as the threaded HTTP does"
  # The page in headless Chromium: menu, Play, touch, a reload keeping the save (77: skipped).
  tools/web-smoke.py build/web/app/web || [[ $? == 77 ]]
  step_done "browser build and checks"
fi
# The sanitizer suite. With clang it also carries the fuzz targets as libFuzzer programs, which
# ctest runs a few seconds each on the corpus in tests/fuzz/corpus/ (the release suite replays
# that corpus without libFuzzer): one build for both, with line tables only for the reports.
if [[ "${CANOPY_SKIP_SANITIZERS:-0}" != 1 ]]; then
  if command -v clang++ >/dev/null && [[ "${CANOPY_SKIP_FUZZ:-0}" != 1 ]]; then
    CC=clang CXX=clang++ run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS_DEBUG="-O0 -gline-tables-only" -DCANOPY_SANITIZE=ON -DCANOPY_FUZZ=ON \
      -DCANOPY_BENCH=OFF
  else
    run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
      -DCANOPY_SANITIZE=ON -DCANOPY_BENCH=OFF
  fi
fi
echo "all tests passed"
