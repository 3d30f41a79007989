#!/usr/bin/env bash
# Builds everything, then runs every test headless and prints CTest's summary.
# ORVENA_PRESET picks the preset (default, asan, tsan); under CI (CI set) and
# without one, the suite runs in the default preset, then in asan, and the
# fuzzers replay their seed corpora.
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("${ORVENA_PRESET:-default}")
ci_run=""
if [ -n "${CI:-}" ] && [ -z "${ORVENA_PRESET:-}" ]; then
  ci_run=1
  presets=(default asan)
fi
export QT_QPA_PLATFORM=offscreen
for preset in "${presets[@]}"; do
  ORVENA_PRESET="$preset" scripts/setup.sh
  [ "$preset" != "${presets[0]}" ] || scripts/check-format.sh
  ctest --preset "$preset" "$@"
done
[ -z "$ci_run" ] || scripts/fuzz.sh --replay
