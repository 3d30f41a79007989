#!/usr/bin/env bash
# Builds the staged installation and starts the launcher in it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
stage="$PWD/build/${ORVENA_PRESET:-default}/stage"
if [ -x "$stage/VoxMenu" ]; then
  cd "$stage"
  exec ./VoxMenu "$@"
fi
echo "Staged installation: $stage"
