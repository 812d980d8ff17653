#!/usr/bin/env bash
# Plays a few end-to-end scripts with the native canopy-sim and with the wasm one under node, each
# in a fresh data folder, and fails when their output or exit code differ in any line.
#   tools/web-e2e.sh [NATIVE_SIM] [WASM_SIM_JS]
# (defaults build/dev/app/canopy-sim and build/web/app/canopy-sim.js)
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/dev/app/canopy-sim}
wasm=${2:-build/web/app/canopy-sim.js}
for f in "$native" "$wasm"; do
  [[ -f $f ]] || { echo "web-e2e: $f is not built" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/canopy-web-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT

# name | data folder (runs naming the same folder share it, in order) | arguments
cases=(
  "first-minutes|new|--seed 7 --script content/demo/first-minutes.txt"
  "resume|first-minutes|--seed 7 --script tests/web/resume.txt"
  "shop-sale|new|--seed 7 --scene 2 --quiet --script tests/web/shop-sale.txt"
)

failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name folder args <<<"$entry"
  [[ $folder == new ]] && folder=$name
  for side in native wasm; do
    mkdir -p "$work/$side/$folder"
    # shellcheck disable=SC2086 # the arguments are words
    if [[ $side == native ]]; then
      set +e; "$native" --data-dir "$work/$side/$folder" $args >"$work/$side/$name.out" 2>&1; code=$?; set -e
    else
      set +e
      node --no-experimental-fetch "$wasm" --data-dir "$work/$side/$folder" $args >"$work/$side/$name.out" 2>&1
      code=$?; set -e
    fi
    echo "exit $code" >>"$work/$side/$name.out"
  done
  if diff -u "$work/native/$name.out" "$work/wasm/$name.out" >"$work/$name.diff"; then
    echo "web-e2e: $name: same output ($(wc -l <"$work/native/$name.out") lines)"
  else
    echo "web-e2e: $name: the wasm driver's output differs from the native one's:"
    head -n 40 "$work/$name.diff"
    failed=1
  fi
done
exit $failed
