#!/usr/bin/env bash
# Plays players' lives with canopy-sim's autoplayer: LIVES lives of DAYS days each, every life a
# fresh data folder played session after session (`canopy-sim --autoplay PERSONA`), each session
# ended by the persona (home, quit, its own kill) or killed from outside at a random moment, and
# restarted on the same folder. Fails on the first broken life check or unexpected exit, and
# prints the figures: sessions, kills, game time, wall time, and how often each rule was evaluated.
#
#   tools/life.sh --sim build/app/canopy-sim --persona steady --lives 3 --days 2 [--seed N]
#                 [--outside-kills PERCENT] [--max-sessions N] [--keep DIR] [--loud]
set -euo pipefail

sim="" persona="steady" lives=1 days=1 seed=1 outside=30 maxSessions=400 keep="" quiet=--quiet
while [[ $# -gt 0 ]]; do
    case "$1" in
        --sim) sim="$2"; shift 2 ;;
        --persona) persona="$2"; shift 2 ;;
        --lives) lives="$2"; shift 2 ;;
        --days) days="$2"; shift 2 ;;
        --seed) seed="$2"; shift 2 ;;
        --outside-kills) outside="$2"; shift 2 ;;
        --max-sessions) maxSessions="$2"; shift 2 ;;
        --keep) keep="$2"; shift 2 ;;
        --loud) quiet=""; shift ;;
        *) echo "life.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
[[ -x "$sim" ]] || { echo "life.sh: --sim must name the built canopy-sim" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The script's own draws (when to kill from outside) come from this seed alone.
RANDOM=$seed
start=$(date +%s.%N)
sessions=0 outsideKills=0
declare -A rules=()
lifeGame=0

# A number from the life file: "key":value.
field() { sed -n "s/.*\"$2\":\([-0-9.e+]*\).*/\1/p" "$1" | head -1; }

for ((life = 1; life <= lives; ++life)); do
    data="$work/life$life"
    mkdir -p "$data"
    for ((s = 1; s <= maxSessions; ++s)); do
        args=(--data-dir "$data" --autoplay "$persona" --seed $((seed * 1000 + life * 100 + s)) $quiet)
        out="$data/session$s.txt"
        set +e
        if (( RANDOM % 100 < outside )); then
            # Killed from outside after a random 0.02 to 1.5 s of wall time (a session takes
            # 0.1 to 5 s).
            ms=$((RANDOM % 1480 + 20))
            # --foreground: timeout signals the game alone and waits for it to be gone, so the next
            # start never meets the killed run still holding the folder.
            { timeout --foreground -s KILL "$((ms / 1000)).$(printf %03d $((ms % 1000)))" "$sim" "${args[@]}" >"$out" 2>&1; } 2>/dev/null
            code=$?
            # 124: the kill's moment came as the session ended by itself (timeout then reports the
            # time-out though the game had already exited on its own): a normal end.
            (( code == 124 )) && code=0
            (( code == 137 )) && ! grep -q "ended by kill" "$out" && ((++outsideKills))
        else
            { "$sim" "${args[@]}" >"$out" 2>&1; } 2>/dev/null
            code=$?
        fi
        set -e
        ((++sessions))
        if grep -q "LIFE CHECK BROKEN" "$out" || { (( code != 0 )) && (( code != 137 )); }; then
            echo "life.sh: $persona life $life session $s failed (exit $code):"
            grep -v "^@" "$out" | tail -20
            [[ -n "$keep" ]] && { rm -rf "$keep"; cp -r "$data" "$keep"; echo "kept in $keep"; }
            exit 1
        fi
        lifeFile="$data/autoplay-life.json"
        [[ -f "$lifeFile" ]] || continue
        wall=$(field "$lifeFile" wall)
        if awk -v w="${wall:-0}" -v d="$days" 'BEGIN { exit !(w >= d * 86400) }'; then break; fi
    done
    lifeFile="$data/autoplay-life.json"
    g=$(field "$lifeFile" gameSeconds)
    lifeGame=$(awk -v a="$lifeGame" -v b="${g:-0}" 'BEGIN { print a + b }')
    kills=$(field "$lifeFile" kills)
    totalKills=$(( ${kills:-0} ))
    while IFS='=' read -r name count || [[ -n "$name" ]]; do
        [[ -n "$name" ]] || continue
        rules[$name]=$(( ${rules[$name]:-0} + count ))
    done < <(sed -n 's/.*"rules":{\([^}]*\)}.*/\1/p' "$lifeFile" | tr ',' '\n' |
             sed 's/^"\(.*\)":\(.*\)$/\1=\2/')
    echo "life $life: $s sessions, $(awk -v w="${wall:-0}" 'BEGIN { printf "%.1f", w / 86400 }') days, game time $(awk -v g="${g:-0}" 'BEGIN { printf "%.0f", g }') s, kills $totalKills"
done
end=$(date +%s.%N)
echo "$persona: $lives lives, $sessions sessions, $outsideKills killed from outside, game time $(awk -v g="$lifeGame" 'BEGIN { printf "%.0f", g }') s in $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }') s wall ($(awk -v g="$lifeGame" -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", g / 3600 / (b - a) }') game hours per wall second)"
for name in $(printf '%s\n' "${!rules[@]}" | sort); do
    echo "  rule $name: ${rules[$name]}"
done
