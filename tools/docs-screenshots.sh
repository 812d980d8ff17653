#!/usr/bin/env bash
# Draws the screenshot set of docs/screenshots with the desktop client under Xvfb, at the five
# window shapes the layout is checked at: the HUD, the market after the tutorial and a customer
# waiting at the counter, plus (at 1280x720) an offer with and without the pause panel over it,
# the pause panel and the tutorial step that stops the walk; and the README's two pictures.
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
    --seed "${seed:-1}" \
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
# The shop with the first customer waiting at the counter (its name, bubble and patience bar
# over the head) seen from behind it, and at 1280x720 its offer panel with the pause panel
# over it.
shop="kv set tuotorialComplete 1
kv set currentLevel 1
kv set SourDiesel 30
kv set DurbanPoison 30
scene 2
wait 1
aim Shop/WalkingPoints/Point2
move 0 1 3
aim Shop/Door/Panel
move 0 1 1.4
aim Shop/WaitingSlots/Slot5
move 0 1 1.2
wait 30"
# From the door round the end of the counter to the player's side of it, facing the slots.
behind="aim Shop/WalkingPoints/Point2
move 0 1 3
aim Shop/Door/Panel
move 0 1 1.4
aim Progression/Trails/DoorToCounter/Print10
move 0 1 1.3
aim Progression/Trails/DoorToCounter/Print12
move 0 1 0.45
aim Progression/Trails/DoorToCounter/Print15
move 0 1 0.55
aim Progression/Trails/DoorToCounter/Print18
move 0 1 0.6
aim Shop/WaitingSlots/Slot3
turn 0 -30"
for size in 1280x720 1920x1080 2400x1080 1080x2400 800x800; do
  play "$size" customer "kv set tuotorialComplete 1
kv set currentLevel 1
kv set SourDiesel 30
kv set DurbanPoison 30
scene 2
wait 1
$behind
wait 30
screenshot $out/shop-customer-$size.png" &
done
wait
# (the seed whose first customer reaches the front slot the player stands at)
seed=7 play 1280x720 offer "$shop
aim Shop/Customers/Customer_1/Head
advance 2
tap
advance 30
screenshot $out/offer-1280x720.png
key Escape
advance 2
screenshot $out/offer-paused-1280x720.png"
play 1280x720 pause "$finished
key Escape
wait 1
screenshot $out/pause-1280x720.png"
# A new game: into the grow room, where the first step stops the walk to look around.
play 1280x720 walk "wait 1.5
move 0 1 0.5
wait 1.5
screenshot $out/walk-paused-1280x720.png"
# The README's two pictures: the grow room with every shelf sown and watered (the session
# bench's sowing, without its Home), and the shop from behind the counter at level 4.
play 1280x720 readme-grow "$(head -n -2 bench/session/sow.txt)
wait 30
aim GrowRoom/Shelf1/Place1
move 0 -1 0.5
aim GrowRoom/Shelf1/Place1
turn -25 -5
advance 2
screenshot docs/screenshot.png" &
seed=7 play 1280x720 readme-shop "kv set tuotorialComplete 1
kv set currentLevel 4
kv set SourDiesel 30
kv set DurbanPoison 30
kv set PurpleKhush 30
kv set ShopDoor 1
scene 2
wait 1
$behind
wait 40
screenshot docs/screenshot-shop.png" &
wait
ls -la "$out"
