#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it (in a window when a display is there).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target isles
exec build/release/isles "$@"
