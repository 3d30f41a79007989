#!/usr/bin/env bash
# Offline analysis speed: measuredump beside aubio (yinfft) and Praat on the
# same file, in the same run, each pinned to one core. Prints every run, the
# medians as times real time, and measuredump's lead over each peer.
#   tools/bench/analysis-bench.sh [file.wav] [--runs N] [--core N]
# Without a file, a 600 s voice file is made with tools/bench/voice-file.sh.
# Installs the peers (aubio-tools, praat) when they are missing; the project's
# own set-up never does.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
runs=5
core=2
file=""
while (($#)); do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --core) core="$2"; shift 2 ;;
    *) file="$1"; shift ;;
  esac
done
measuredump="${MEASUREDUMP:-$root/build/default/driver/measuredump/measuredump}"
[ -x "$measuredump" ] || { echo "measuredump not built: run scripts/setup.sh" >&2; exit 1; }

# The peers are this benchmark's own, not the project's.
"$root/scripts/ensure-packages.sh" aubio-tools praat sox time espeak-ng

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
if [ -z "$file" ]; then
  file="$tmp/voice600.wav"
  "$here/voice-file.sh" "$file" 600
fi
seconds="$(soxi -D "$file")"

# One pinned run of a tool on the file, output thrown away; what follows the
# tool's name goes in front of the command (the timer).
run_tool() {
  local tool="$1"
  shift
  case "$tool" in
    measuredump) "$@" taskset -c "$core" "$measuredump" "$file" ;;
    aubio) "$@" taskset -c "$core" aubiopitch -p yinfft -i "$file" ;;
    praat) "$@" taskset -c "$core" praat --run "$here/pitch.praat" "$file" ;;
  esac >/dev/null
}

# Seconds of one run: wall and processor (user + system); on a shared
# machine the processor time is the steadier of the two.
time_tool() {
  local start end
  start=$(date +%s.%N)
  run_tool "$1" /usr/bin/time -f '%U %S' -o "$tmp/cpu"
  end=$(date +%s.%N)
  echo "$(echo "$end - $start" | bc -l) $(awk '{print $1 + $2}' "$tmp/cpu")"
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

tools=(measuredump aubio praat)
declare -A wall cpu
# Warm the file cache and each program once, then interleave the runs so that
# a change of load on the shared machine falls on all three alike.
for tool in "${tools[@]}"; do run_tool "$tool"; done
for ((i = 1; i <= runs; i++)); do
  for tool in "${tools[@]}"; do
    read -r w c <<<"$(time_tool "$tool")"
    wall[$tool]+="$w "
    cpu[$tool]+="$c "
    printf 'run %d %-12s %8.3f s wall %8.3f s processor\n' "$i" "$tool" "$w" "$c"
  done
done

echo "file: $file ($seconds s), core $core, $runs runs, medians:"
for kind in wall cpu; do
  declare -n times="$kind"
  declare -A medians=()
  for tool in "${tools[@]}"; do
    medians[$tool]="$(tr ' ' '\n' <<<"${times[$tool]}" | grep . | median)"
    printf '%-4s %-12s %8.3f s  %7.1f x real time\n' "$kind" "$tool" "${medians[$tool]}" \
      "$(echo "$seconds / ${medians[$tool]}" | bc -l)"
  done
  for peer in aubio praat; do
    printf '%-4s measuredump / %-6s %5.2f\n' "$kind" "$peer" \
      "$(echo "${medians[$peer]} / ${medians[measuredump]}" | bc -l)"
  done
  unset -n times
done
