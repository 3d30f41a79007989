#!/usr/bin/env bash
# Installs what is missing, then configures, builds and stages (build/default/stage).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t wanted < <(grep -v -E '^\s*(#|$)' scripts/packages.txt)
scripts/ensure-packages.sh "${wanted[@]}"

preset="${ORVENA_PRESET:-default}"
cmake --preset "$preset"
# CMAKE_BUILD_PARALLEL_LEVEL caps the build jobs on a shared machine.
cmake --build --preset "$preset" ${CMAKE_BUILD_PARALLEL_LEVEL:+--parallel "$CMAKE_BUILD_PARALLEL_LEVEL"}
