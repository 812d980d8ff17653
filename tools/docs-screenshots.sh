#!/usr/bin/env bash
# Draws the screenshot set of docs/screenshots with the desktop client under Xvfb, at the five
# window shapes the layout is checked at: the HUD and the market after the tutorial, plus (at
# 1280x720) the pause panel and the tutorial step that stops the walk.
#   tools/docs-screenshots.sh [path/to/canopy]   (default build/dev/app/canopy)
set -euo pipefail
cd "$(dirname "$0")/.."
canopy=${1:-build/dev/app/canopy}
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() {  # play <WxH> <name> <script lines>: a fresh data folder, the gameplay scene
  local size=$1 name=$2 script=$3 w=${1%x*} h=${1#*x}
  mkdir -p "$work/$name-$size"
  printf '%s\n' "$script" > "$work/$name-$size.txt"
  # Ads that draw nothing: a house ad must not stand in front of what the shot is of.
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${w}x${h}x24" "$canopy" \
    --data-dir "$work/$name-$size" --scene 2 --width "$w" --height "$h" --ads simulated \
    --script "$work/$name-$size.txt" > "$work/$name-$size.log" 2>&1 ||
    { echo "failed: $name at $size"; tail -5 "$work/$name-$size.log"; return 1; }
}

finished="kv set tuotorialComplete 1
kv set currentLevel 2
kv set TotalCoins 1500
scene 2
wait 3"

for size in 1280x720 1920x1080 2400x1080 1080x2400 800x800; do
  play "$size" shop "$finished
screenshot $out/hud-$size.png
click Canvas/MarketBtn
wait 1.5
screenshot $out/market-$size.png" &
done
wait
play 1280x720 pause "$finished
key Escape
wait 1
screenshot $out/pause-1280x720.png"
# A new game: into the grow room, where the first step stops the walk to look around.
play 1280x720 walk "wait 1.5
move 0 1 0.5
wait 1.5
screenshot $out/walk-paused-1280x720.png"
ls -la "$out"
