#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (into build/fuzz) and runs them.
#   scripts/fuzz.sh [seconds] [target ...]   fuzzes each target that long (60 s)
#   scripts/fuzz.sh --replay                 runs every seed once, as CI does
# New inputs go to build/fuzz/corpus/<target>, findings to build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/fuzz
targets=(stream_decoder wav_reader ini_file signal_script rtf_text code_page inf_rules archive_export
  unit_conf store_listing matroska_plan)

CXX=clang++-14 cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

if [ "${1:-}" = "--replay" ]; then
  for target in "${targets[@]}"; do
    seeds=(fuzz/corpus/"$target"/*)
    if ! "$build/fuzz_$target" "${seeds[@]}" >"$build/replay-$target.log" 2>&1; then
      cat "$build/replay-$target.log" >&2
      exit 1
    fi
    echo "fuzz_$target: ${#seeds[@]} seeds replayed"
  done
  exit 0
fi

seconds="${1:-60}"
shift || true
(($#)) && targets=("$@")
mkdir -p "$build/findings"
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target"
  "$build/fuzz_$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -artifact_prefix="$build/findings/$target-" "$build/corpus/$target" fuzz/corpus/"$target"
done
