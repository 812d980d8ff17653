#!/usr/bin/env bash
# Kills the real canopy-sim 200 times (or $1 times) at random moments of a play and checks that
# every kill left a sound store, readable JSON files, and a store and a grow room that agree
# (nothing given lost or twice, every harvest credited once); prints the counts. A second
# argument seeds the moments.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j"$(nproc)" --target canopy-kill-test
exec build/release/tools/canopy-kill-test --kills "${1:-200}" --seed "${2:-$RANDOM}"
