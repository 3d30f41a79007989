#!/usr/bin/env bash
# A long voice file from the project's test voices: the sung vowels, a soft
# hiss and a low hum one after another, repeated to the length asked for.
#   tools/bench/voice-file.sh out.wav [seconds]      (default 600)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$1"
seconds="${2:-600}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"$here/../../scripts/test-voices.sh" "$tmp" >/dev/null
parts=("$tmp/vowel-a.wav" "$tmp/vowel-o.wav" "$tmp/hiss-soft.wav" "$tmp/vowel-a-loud.wav"
       "$tmp/hum.wav")
# 15.6 s a round; one round more than needed, then cut.
rounds=$(( (seconds * 10 + 155) / 156 ))
sox "${parts[@]}" "$out" repeat "$rounds" trim 0 "$seconds"
