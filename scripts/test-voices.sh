#!/usr/bin/env bash
# Test voices for looking at the voice exercises (screenshot --wav) and for
# checking the measures by ear: a sung-like "а" and "о" (espeak-ng, looped,
# at a calm and at a loud level), a hiss and a low hum (sox), 3 s each.
#   scripts/test-voices.sh [folder]      (default build/default/voices)
set -euo pipefail
out="${1:-build/default/voices}"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

vowel() {  # name, letters, gain in dB
    espeak-ng -v ru -s 60 -p 50 "$2" -w "$tmp/$1.wav"
    sox "$tmp/$1.wav" -r 24000 -b 16 -c 1 "$tmp/$1-core.wav" trim 0.05 0.8
    sox "$tmp/$1-core.wav" "$out/$1.wav" gain "$3" repeat 3
}
vowel vowel-a "аааааааа" -30
vowel vowel-o "оооооооо" -30
vowel vowel-a-loud "аааааааа" 0
sox -n -r 24000 -b 16 -c 1 "$out/hiss.wav" synth 3 whitenoise vol 0.25
sox -n -r 24000 -b 16 -c 1 "$out/hiss-soft.wav" synth 3 whitenoise vol 0.01
sox -n -r 24000 -b 16 -c 1 "$out/hum.wav" synth 3 sine 150 vol 0.005
echo "$out"
