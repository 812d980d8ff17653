#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time on the corpus kept in the tree:
#   tools/fuzz.sh build/fuzz/tests/fuzz/fuzz_kv_store tests/fuzz/corpus/kv_store 600
# (ctest runs each target for a few seconds this way). New inputs go to a scratch folder, so the
# tree's corpus only changes by hand; a crash leaves its input in build/fuzz-crashes/, and the
# fix is proven by copying that file into the target's corpus folder, where every build replays it.
set -euo pipefail
target=$1 corpus=$2 seconds=${3:-60}
name=$(basename "$target")
root=$(cd "$(dirname "$0")/.." && pwd)
crashes="$root/build/fuzz-crashes"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$crashes" "$corpus"
status=0
"$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
  -artifact_prefix="$crashes/$name-" "$work" "$corpus" 2>"$work.log" || status=$?
grep -E '^(#[0-9]+ +DONE|Done|stat::number_of_executed_units)' "$work.log" || true
if [[ $status -ne 0 ]]; then
  tail -n 60 "$work.log"
  echo "$name failed; the input is in $crashes (add it to $corpus once fixed)"
fi
rm -f "$work.log"
exit $status
