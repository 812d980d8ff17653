#!/usr/bin/env bash
# Prints the gzip size of each browser program (its .wasm and .js together, the packaged content
# apart) against the page's budget of 1.5 MB (1,500,000 bytes).
#   tools/web-size.sh [--check] PROGRAM.js...
# With --check it fails when a program is over the budget (the page; the headless driver carries
# the script runner and is only shown).
set -euo pipefail
budget=1500000
check=0
if [[ ${1:-} == --check ]]; then
  check=1
  shift
fi
[[ $# -gt 0 ]] || { echo "usage: tools/web-size.sh [--check] PROGRAM.js..." >&2; exit 2; }
gz() { gzip -9c "$1" | wc -c; }
over=0
for js in "$@"; do
  wasm=${js%.js}.wasm
  for f in "$js" "$wasm"; do
    [[ -f $f ]] || { echo "web-size: $f is not built" >&2; exit 2; }
  done
  wasm_gz=$(gz "$wasm")
  js_gz=$(gz "$js")
  total=$((wasm_gz + js_gz))
  verdict=within
  if ((total > budget)); then
    verdict=OVER
    over=1
  fi
  printf '%s: wasm %d B (%d gzip) + js %d B (%d gzip) = %d B gzip, %d.%02d of the %d B budget: %s\n' \
    "$js" "$(wc -c <"$wasm")" "$wasm_gz" "$(wc -c <"$js")" "$js_gz" "$total" \
    $((total / budget)) $((total * 100 / budget % 100)) "$budget" "$verdict"
done
((check == 0 || over == 0))
