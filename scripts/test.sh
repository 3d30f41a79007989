#!/usr/bin/env bash
# Builds everything, then runs every test headless and prints CTest's summary.
# ORVENA_PRESET picks the preset (default, asan, tsan); under CI (CI set) and
# without one, the suite runs in the default preset, then in asan, the tests
# that cross threads run under tsan, and the fuzzers replay their seed corpora.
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

# The programs whose tests hand work between threads (driver, unit link,
# exercise host, launcher, the voice windows with the boat and the waves).
# Only they and the staged pictures and data they show are built under tsan:
# CTest lists any other program as <name>_NOT_BUILT, and the script tests
# need the whole build.
tsan_programs=(driver_core_tests driver_tests driver_load_tests usblink_tests
  virtual_unit_driver_tests host_tests launcher_tests voxmenu_program_tests voice_tests
  assets stage_data)
run_tsan_stage() {
  cmake --preset tsan
  cmake --build --preset tsan --target "${tsan_programs[@]}"
  ctest --preset tsan -E '_NOT_BUILT$|^(InstallLayout|PackagePurge|[A-Za-z]+CrashConsistency[.].*)$' "$@"
}
[ -z "$ci_run" ] || run_tsan_stage "$@"
[ -z "$ci_run" ] || scripts/fuzz.sh --replay
