#!/usr/bin/env bash
# Generates the game's sound clips into content/audio/ (mono, 22 kHz, Ogg Vorbis): short effects
# and two music loops synthesised with sox, and the customers' spoken lines with espeak-ng. The
# results are committed; run this again only to change them (needs: sox, espeak-ng).
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in sox espeak-ng; do
  command -v "$tool" >/dev/null || { echo "make-audio: $tool is missing (apt-get install sox espeak-ng)" >&2; exit 1; }
done

out=content/audio
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out/sfx" "$out/voice" "$out/music"

# Every clip ends as mono 22 kHz Vorbis at a modest quality, so the folder stays small.
finish() {  # finish <in.wav> <name> [extra sox effects...]
  local in=$1 name=$2; shift 2
  sox "$in" -r 22050 -c 1 -C 3 "$out/$name.ogg" "$@" norm -1
}
synth() {  # synth <name> <sox synth arguments and effects...>
  local name=$1; shift
  sox -n -r 22050 -c 1 "$tmp/s.wav" "$@"
  finish "$tmp/s.wav" "$name"
}

# --- Interface -------------------------------------------------------------------------------
synth sfx/click synth 0.05 sine 1800 fade q 0 0.05 0.04
synth sfx/hud_button synth 0.08 sine 1200:1600 fade q 0 0.08 0.06
synth sfx/hud_open synth 0.25 sine 500:1100 fade q 0.01 0.25 0.15
synth sfx/accept synth 0.12 sine 880 : synth 0.2 sine 1320 fade q 0 0.2 0.15
synth sfx/alert synth 0.15 square 660 vol 0.5 : synth 0.15 square 440 vol 0.5 fade q 0 0.15 0.05
# --- Money and rewards -----------------------------------------------------------------------
synth sfx/coins synth 0.07 sine 2000 : synth 0.07 sine 2500 : synth 0.2 sine 3000 fade q 0 0.2 0.15
synth sfx/cash_in synth 0.06 square 1500 vol 0.4 : synth 0.06 square 1900 vol 0.4 : synth 0.25 sine 2400 fade q 0 0.25 0.2
synth sfx/cash_out synth 0.08 sine 900 : synth 0.25 sine 600 fade q 0 0.25 0.2
synth sfx/energy synth 0.35 sine 300:1200 tremolo 20 60 fade q 0.01 0.35 0.1
synth sfx/booster synth 0.5 sine 200:900 sine 300:1350 tremolo 12 50 fade q 0.02 0.5 0.2
synth sfx/buds synth 0.1 pluck 660 : synth 0.1 pluck 880 : synth 0.3 pluck 1100
# --- Grow room and shop ----------------------------------------------------------------------
synth sfx/water synth 1.2 brownnoise highpass 400 lowpass 2500 tremolo 9 40 fade q 0.1 1.2 0.4
synth sfx/seeds synth 0.4 whitenoise vol 0.5 highpass 3000 tremolo 25 90 fade q 0 0.4 0.2 vol 0.6
synth sfx/PotDrop synth 0.25 sine 140:60 fade q 0 0.25 0.2 overdrive 5
synth sfx/door_open synth 0.6 brownnoise lowpass 600 synth 0.6 sine mix 180:90 fade q 0.05 0.6 0.3
synth sfx/door_close synth 0.3 brownnoise lowpass 500 synth 0.3 sine mix 120:50 fade q 0 0.3 0.2 overdrive 4
synth sfx/footsteps synth 0.08 brownnoise lowpass 900 fade q 0 0.08 0.07 pad 0 0.42 repeat 1
synth sfx/crowd synth 6 pinknoise lowpass 700 tremolo 0.7 40 vol 0.25 fade q 0.5 6 0.5

# --- Voices: the customers' lines, male and female ------------------------------------------
voice() {  # voice <name> <espeak voice> <pitch> <text>
  espeak-ng -v "$2" -p "$3" -s 165 -w "$tmp/v.wav" "$4"
  finish "$tmp/v.wav" "$1" silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse
}
voice voice/hey_male en-us 40 "Hey!"
voice voice/hey_female en-us+f3 60 "Hey there!"
voice voice/thank_you_male en-us 40 "Thank you!"
voice voice/thank_you_female en-us+f3 60 "Thank you so much!"
voice voice/reject_male en-us 35 "No way."
voice voice/reject_female en-us+f3 55 "No way, forget it."
voice voice/leave_after_wait en-us 45 "I'm out of here."

# --- Music: two short loops of chords over a plucked bass -----------------------------------
music() {  # music <name> <seconds per chord> <chords as "n1,n2,n3 ..."> <bass notes>
  local name=$1 len=$2 chords=$3 bass=$4 parts=() bparts=() i=0
  for chord in $chords; do
    IFS=, read -r a b c <<<"$chord"
    sox -n -r 22050 -c 1 "$tmp/c$i.wav" synth "$len" sine "$a" sine "$b" sine "$c" \
      tremolo 3 20 fade q 0.3 "$len" 0.4 vol 0.3
    parts+=("$tmp/c$i.wav")
    i=$((i + 1))
  done
  i=0
  for note in $bass; do
    sox -n -r 22050 -c 1 "$tmp/b$i.wav" synth "$(echo "$len / 2" | bc -l)" pluck "$note" vol 0.6
    bparts+=("$tmp/b$i.wav")
    i=$((i + 1))
  done
  sox "${parts[@]}" "$tmp/pad.wav"
  sox "${bparts[@]}" "$tmp/bass.wav"
  sox -m "$tmp/pad.wav" "$tmp/bass.wav" "$tmp/mix.wav"
  finish "$tmp/mix.wav" "$name" reverb 30
}
music music/theme 2 "A3,C4,E4 F3,A3,C4 C4,E4,G4 G3,B3,D4 A3,C4,E4 F3,A3,C4 D4,F4,A4 E3,G#3,B3" \
  "A2 E2 F2 C3 C3 G2 G2 D3 A2 E2 F2 C3 D3 A2 E2 B2"
music music/menu 2.5 "C4,E4,G4 A3,C4,E4 F3,A3,C4 G3,B3,D4" "C3 G2 A2 E2 F2 C3 G2 D3"

du -sh "$out"
