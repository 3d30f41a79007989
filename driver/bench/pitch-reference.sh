#!/usr/bin/env bash
# The driver's two pitch estimators (the unit's rule and the precise one)
# against Praat's autocorrelation pitch, on synthetic and espeak-ng voices:
# per voice and pooled, the share of Praat's voiced frames each one drops,
# its octave errors, its median error in cents and the share of Praat's
# unvoiced frames it gives a pitch; then the cost per batch (driver_bench).
#
# Praat is the reference for this benchmark only, not a dependency of the
# project: install it by hand with `apt-get install praat`. sox and espeak-ng
# come with the project's packages. Build first (scripts/setup.sh).
#   taskset -c 2-14 driver/bench/pitch-reference.sh [build folder] [work folder]
#   (defaults build/default and build/default/pitch-reference)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/default}"
work="$(realpath -m "${2:-$build/pitch-reference}")"

for tool in praat sox espeak-ng; do
    if ! command -v "$tool" >/dev/null; then
        echo "Нет программы $tool: apt-get install $tool" >&2
        exit 1
    fi
done
compare="$build/driver/bench/pitch_reference"
bench="$build/driver/tests/driver_bench"
for program in "$compare" "$bench"; do
    if [ ! -x "$program" ]; then
        echo "Нет $program: сначала соберите проект (scripts/setup.sh)" >&2
        exit 1
    fi
done

rate=46875  # twice the unit's rate: the driver's side resamples exactly 2:1
export SOX_OPTS=-R  # the same noise on every run, so runs compare
mkdir -p "$work"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# A new part file in tmp (a counter would not survive the subshells).
next() {
    mktemp -p "$tmp" --suffix=.wav
}

pause() {  # seconds
    local out
    out="$(next)"
    sox -n -r "$rate" -b 16 -c 1 "$out" trim 0 "$1"
    echo "$out"
}

hiss() {  # seconds: an unvoiced "с"
    local out
    out="$(next)"
    sox -n -r "$rate" -b 16 -c 1 "$out" synth "$1" whitenoise vol 0.5 highpass 3500 \
        fade q 0.03 "$1" 0.03 norm -26
    echo "$out"
}

# A sung "а": a sawtooth gliding from $1 to $2 Hz for $3 s through three
# formants, made at 4x the rate so that no harmonic folds back.
vowel() {
    local out
    out="$(next)"
    sox -r $((4 * rate)) -n -r "$rate" -b 16 -c 1 "$out" synth "$3" sawtooth "$1:$2" \
        lowpass -2 4500 equalizer 750 1.2q 12 equalizer 1250 2q 9 equalizer 2600 3q 6 \
        fade q 0.04 "$3" 0.06 norm -6
    echo "$out"
}

rms() {
    sox "$1" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}'
}

# The vowel with white breath noise $4 dB below it over the same stretch.
breathy() {
    local clean noise out scale
    clean="$(vowel "$1" "$2" "$3")"
    noise="$(next)"
    sox -n -r "$rate" -b 16 -c 1 "$noise" synth "$3" whitenoise fade q 0.04 "$3" 0.06 vol 0.5
    scale="$(awk -v v="$(rms "$clean")" -v n="$(rms "$noise")" -v snr="$4" \
        'BEGIN {printf "%.6f", v / n * 10 ^ (-snr / 20)}')"
    out="$(next)"
    sox -m -v 0.7 "$clean" -v "$(awk -v s="$scale" 'BEGIN {print 0.7 * s}')" "$noise" "$out"
    echo "$out"
}

# Harmonics 1..3 of a tone gliding from $1 to $2 Hz for $3 s, the second
# one dominant.
second() {
    local out
    out="$(next)"
    sox -r $((4 * rate)) -c 3 -n -r "$rate" -b 16 -c 1 "$out" synth "$3" \
        sine "$1:$2" sine "$(($1 * 2)):$(($2 * 2))" sine "$(($1 * 3)):$(($2 * 3))" \
        remix 1v0.3,2v1,3v0.2 fade q 0.04 "$3" 0.06 norm -6
    echo "$out"
}

# Three sounds $1 (a function above) of f0 about $2 Hz with pauses and a hiss.
phrase() {
    local kind="$1" f="$2" extra="${3:-}"
    local lo=$((f * 96 / 100)) hi=$((f * 104 / 100)) mid=$((f * 98 / 100))
    # shellcheck disable=SC2086
    sox "$(pause 0.4)" "$($kind "$lo" "$hi" 1.8 $extra)" "$(pause 0.3)" "$(hiss 0.25)" \
        "$(pause 0.2)" "$($kind "$hi" "$mid" 1.8 $extra)" "$(pause 0.3)" \
        "$($kind "$mid" "$f" 1.8 $extra)" "$(pause 0.4)" "$tmp/phrase.wav"
    echo "$tmp/phrase.wav"
}

# espeak-ng reading a few sentences with voice $1 at pitch setting $2,
# shifted by $3 cents where espeak's own range ends.
speech() {
    local out
    out="$(next)"
    espeak-ng -v "$1" -p "$2" -s 130 -w "$tmp/speech.wav" \
        "Мама мыла раму. Сегодня хорошая погода, мы идём гулять в сад. У Лены есть белая \
кошка и рыжая собака. Ярко светит солнце, поют птицы. Аня, Оля и Юра лепят снеговика."
    sox "$tmp/speech.wav" -r "$rate" -b 16 -c 1 "$out" pitch "$3" norm -6
    echo "$out"
}

# The final file: the sound over a room's noise floor (about -60 dB).
finish() {  # source, name
    local floor
    floor="$(next)"
    sox -n -r "$rate" -b 16 -c 1 "$floor" synth "$(soxi -D "$1")" whitenoise vol 0.0025
    sox -m -v 1 "$1" -v 1 "$floor" "$work/$2.wav"
}

# name, label, Praat's floor and ceiling (Hz), then the command making it.
voices=(
    "synth-100|synthetic vowel 100 Hz|60|300|phrase vowel 100"
    "synth-200|synthetic vowel 200 Hz|100|500|phrase vowel 200"
    "synth-300|synthetic vowel 300 Hz|150|700|phrase vowel 300"
    "synth-400|synthetic vowel 400 Hz|200|900|phrase vowel 400"
    "espeak-100|espeak-ng 100 Hz|60|300|speech ru 45 0"
    "espeak-200|espeak-ng 200 Hz|100|500|speech ru+f3 40 0"
    "espeak-300|espeak-ng 300 Hz|150|700|speech ru+f5 85 0"
    "espeak-400|espeak-ng 400 Hz|200|900|speech ru+f5 99 250"
    "breathy-200|breathy vowel 200 Hz, 10 dB SNR|100|500|phrase breathy 200 10"
    "second-150|dominant 2nd harmonic 150 Hz|75|400|phrase second 150"
    "second-250|dominant 2nd harmonic 250 Hz|100|600|phrase second 250"
)

args=()
for entry in "${voices[@]}"; do
    IFS='|' read -r name label floor ceiling make <<<"$entry"
    # shellcheck disable=SC2086
    finish "$($make)" "$name"
    praat --run driver/bench/pitch-reference.praat "$work/$name.wav" "$work/$name.praat.txt" \
        "$floor" "$ceiling"
    args+=("$label" "$work/$name.wav" "$work/$name.praat.txt" -)
done

echo "Voices and Praat's listings: $work"
echo
"$compare" --frames "$work/frames.csv" "${args[@]}"
echo
echo "Cost per batch (driver_bench, median of 5):"
"$bench" --benchmark_filter='ComputeMeasures/|PitchFromWindow$' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '/_median/ {print "  " $1 ": " $2 " " $3}'
