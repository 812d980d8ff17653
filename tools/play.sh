#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: the desktop window where there is a
# display, otherwise the headless demo, which plays the first minutes of a new game and prints
# what happens. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCANOPY_WERROR=ON >/dev/null
cmake --build build/release -j"$(nproc)" --target canopy canopy-sim
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -x build/release/app/canopy ]]; then
  exec build/release/app/canopy "$@"
fi
echo "no display: running the headless demo (content/demo/first-minutes.txt)"
demo_dir=$(mktemp -d)
trap 'rm -rf "$demo_dir"' EXIT
build/release/app/canopy-sim --data-dir "$demo_dir" --seed 7 --script content/demo/first-minutes.txt "$@"
