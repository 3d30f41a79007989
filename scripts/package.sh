#!/usr/bin/env bash
# Builds everything, then the Debian package build/package/orvena-7_<version>_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
preset="${ORVENA_PRESET:-default}"
cpack --config "build/$preset/CPackConfig.cmake" -B build/package
