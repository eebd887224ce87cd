#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it: in a window when a display is there,
# otherwise headless, writing a screenshot and saying where. Arguments go to `isles play`
# (or, without a display, to `isles shot`).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release > /dev/null
cmake --build --preset release -j "$(nproc)" --target isles
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/isles play "$@"
fi
shot="$PWD/build/isles-shot.png"
build/release/isles shot --level 1 --at 3 --out "$shot" "$@"
echo "No display here: played 3 seconds of level 1 headless; the picture is $shot"
