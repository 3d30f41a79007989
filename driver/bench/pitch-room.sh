#!/usr/bin/env bash
# The pitch estimators in a real room: glottal voices whose pitch is known
# (pitch_set) and speech from three synthesizers (espeak-ng, flite,
# festival), each as is and shifted into a child's range, each clean and
# under pink noise at 20/10/5 dB SNR, a room's reverb, 50 or 60 Hz mains hum
# 30 dB under the voice, hard clipping and a -45 dBFS level. The reference
# is the known pitch for the glottal voices and Praat on the clean file for
# speech; Praat on each degraded file is scored beside the driver's two
# estimators. Prints raw pitch accuracy (within 50 cents of the reference's
# voiced frames), octave errors, unvoiced frames given a pitch and the cost
# of the precise estimator over the rule's, per condition.
#
# The set has two parts made from different voices, rooms and noise: tune
# on one, report the other. Praat and the synthesizers other than espeak-ng
# are this benchmark's own (installed here). Build first.
#   taskset -c 2-7 driver/bench/pitch-room.sh [tune|report] [build folder] [work folder]
#   PITCH_REUSE=1 driver/bench/pitch-room.sh tune   (the same files scored again)
set -euo pipefail
cd "$(dirname "$0")/../.."
part="${1:-report}"
build="${2:-build/default}"
work="$(realpath -m "${3:-$build/pitch-room/$part}")"
jobs="${PITCH_JOBS:-6}"

# The reference and the synthesizers are this benchmark's own, not the project's.
benchmark_packages=(praat flite festival festvox-kallpc16k festvox-ru festvox-us-slt-hts
                    festvox-czech-krb festvox-czech-dita)
scripts/ensure-packages.sh "${benchmark_packages[@]}" >/dev/null
for tool in praat sox espeak-ng flite text2wave; do
    if ! command -v "$tool" >/dev/null; then
        echo "Нет программы $tool: запустите scripts/setup.sh" >&2
        exit 1
    fi
done
set_tool="$build/driver/bench/pitch_set"
compare="$build/driver/bench/pitch_reference"
for program in "$set_tool" "$compare"; do
    if [ ! -x "$program" ]; then
        echo "Нет $program: сначала соберите проект (scripts/setup.sh)" >&2
        exit 1
    fi
done
mkdir -p "$work/source"
conditions=(clean pink20 pink10 pink5 reverb hum clipped quiet)

ru_tune="Мама мыла раму. Сегодня хорошая погода, мы идём гулять в сад. У Лены есть белая \
кошка и рыжая собака."
ru_report="Ярко светит солнце, поют птицы. Аня, Оля и Юра лепят снеговика. Волк выл на луну, \
а заяц сидел под ёлкой."
en_tune="The rainbow is a division of white light into many beautiful colours. \
My mother baked a warm loaf of bread."
en_report="When the sunlight strikes raindrops in the air, they act as a prism. \
We were away a year ago, all along the river."

# name|kind (man, woman, child)|shift into a child's range (cents)|command writing $out
case "$part" in
tune)
    seed_base=100
    speech=(
        "espeak-ru-m1|man|1200|espeak-ng -v ru+m1 -p 40 -s 130 -w \$out \"$ru_tune\""
        "espeak-ru-f2|woman|700|espeak-ng -v ru+f2 -p 55 -s 130 -w \$out \"$ru_tune\""
        "espeak-en-adam|man|1200|espeak-ng -v en+Adam -s 140 -w \$out \"$en_tune\""
        "espeak-ru-alicia|woman|700|espeak-ng -v ru+Alicia -s 130 -w \$out \"$ru_tune\""
        "flite-kal|man|1200|flite -voice kal -o \$out -t \"$en_tune\""
        "flite-slt|woman|700|flite -voice slt -o \$out -t \"$en_tune\""
        "festival-ru|man|1200|echo \"$ru_tune\" | text2wave -eval '(voice_msu_ru_nsh_clunits)' -o \$out"
    )
    glottal=("90 1" "120 2" "165 3" "210 4" "260 5" "330 6" "420 7" "520 8")
    ;;
report)
    seed_base=200
    speech=(
        "espeak-ru-m4|man|1200|espeak-ng -v ru+m4 -p 45 -s 125 -w \$out \"$ru_report\""
        "espeak-ru-f5|woman|700|espeak-ng -v ru+f5 -p 60 -s 130 -w \$out \"$ru_report\""
        "espeak-en-boris|man|1200|espeak-ng -v en+Boris -s 140 -w \$out \"$en_report\""
        "espeak-en-annie|woman|700|espeak-ng -v en+Annie -s 140 -w \$out \"$en_report\""
        "flite-awb|man|1200|flite -voice awb -o \$out -t \"$en_report\""
        "flite-rms|man|1200|flite -voice rms -o \$out -t \"$en_report\""
        "festival-slt|woman|700|echo \"$en_report\" | text2wave -eval '(voice_cmu_us_slt_arctic_hts)' -o \$out"
        "festival-krb|child|300|echo \"$en_report\" | text2wave -eval '(voice_czech_krb)' -o \$out"
        "festival-dita|woman|700|echo \"$en_report\" | text2wave -eval '(voice_czech_dita)' -o \$out"
    )
    glottal=("85 101" "110 102" "140 103" "190 104" "240 105" "300 106" "380 107" "480 108"
        "580 109")
    ;;
*)
    echo "Часть набора: tune или report" >&2
    exit 2
    ;;
esac

# Praat's pitch range for a kind of voice.
range() {
    case "$1" in
    man) echo "60 400" ;;
    woman) echo "100 600" ;;
    *) echo "150 900" ;;
    esac
}

# Clean sources at the set's rate: each speech voice as is and shifted.
sources=()  # name|kind|reference listing (empty: Praat on the clean file)
for entry in "${speech[@]}"; do
    IFS='|' read -r name kind shift make <<<"$entry"
    raw="$work/source/$name.raw.wav"
    if [ ! -s "$raw" ]; then
        out="$raw" bash -c "$make" >/dev/null 2>&1
    fi
    sox "$raw" -r 46875 -b 16 -c 1 "$work/source/$name.wav" norm -3
    sox "$raw" -r 46875 -b 16 -c 1 "$work/source/$name-child.wav" pitch "$shift" norm -3
    sources+=("$name|$kind|" "$name-child|child|")
done
for entry in "${glottal[@]}"; do
    read -r hz seed <<<"$entry"
    name="glottal-$hz"
    "$set_tool" voice "$hz" "$seed" "$work/source/$name.wav" "$work/source/$name.truth.txt"
    kind=man
    [ "$hz" -ge 150 ] && kind=woman
    [ "$hz" -ge 250 ] && kind=child
    sources+=("$name|$kind|$work/source/$name.truth.txt")
done

# One file of the set: the source under a condition, with Praat's listing.
make_one() {  # name kind condition seed
    local file="$work/$3/$1"
    mkdir -p "$work/$3"
    "$set_tool" degrade "$3" "$4" "$work/source/$1.wav" "$file.wav"
    # shellcheck disable=SC2046
    praat --run driver/bench/pitch-reference.praat "$file.wav" "$file.praat.txt" $(range "$2")
}
export -f make_one range
export work set_tool
jobs_list=()
index=0
for entry in "${sources[@]}"; do
    IFS='|' read -r name kind truth <<<"$entry"
    for condition in "${conditions[@]}"; do
        index=$((index + 1))
        jobs_list+=("$name $kind $condition $((seed_base * 1000 + index))")
    done
done
# PITCH_REUSE=1 scores the files of an earlier run again (after a change to an estimator).
if [ -z "${PITCH_REUSE:-}" ]; then
    printf '%s\n' "${jobs_list[@]}" | xargs -P "$jobs" -L 1 bash -c 'make_one "$@"' _
fi

# The arguments of pitch_reference for the sources whose names match $1.
arguments() {
    local entry name kind truth reference condition
    for condition in "${conditions[@]}"; do
        for entry in "${sources[@]}"; do
            IFS='|' read -r name kind truth <<<"$entry"
            [[ "$name" == $1 ]] || continue
            reference="${truth:-$work/clean/$name.praat.txt}"
            printf '%s\n' "$condition $name" "$work/$condition/$name.wav" "$reference" \
                "$work/$condition/$name.praat.txt"
        done
    done
}

echo "Set ($part): $work"
for group in "speech|[!g]*" "glottal|glottal-*" "all|*"; do
    IFS='|' read -r title pattern <<<"$group"
    mapfile -t args < <(arguments "$pattern")
    echo
    echo "### $title (other = Praat on the same file)"
    "$compare" --summary --frames "$work/frames-$title.csv" "${args[@]}"
done
