#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it: in a window when a display is there,
# otherwise the autoplay bot plays level 1 headless, writing pictures along the way and saying
# where. Arguments go to `isles play`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release > /dev/null
cmake --build --preset release -j "$(nproc)" --target isles
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/isles play "$@"
fi
shots="$PWD/build/autoplay"
scripts/screenshots.sh "$shots"
echo "No display here: the autoplay bot played level 1 headless; its pictures are in $shots"
