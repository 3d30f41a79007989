#!/usr/bin/env bash
# Builds everything, then runs every test headless and prints CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check-format.sh
export QT_QPA_PLATFORM=offscreen
ctest --preset "${ORVENA_PRESET:-default}" "$@"
