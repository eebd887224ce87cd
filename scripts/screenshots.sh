#!/usr/bin/env bash
# Plays level 1 headless with the autoplay bot and writes pictures along that one run: the start,
# a walk with wood on the back, the house being paid, the aim from the cannon the bot built, the
# glide to the last island and the fight with the dragon. The folder is the first argument
# (default docs/images, the README's pictures).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/images}"
cmake --preset release > /dev/null
cmake --build --preset release -j "$(nproc)" --target isles
mkdir -p "$out"
prefs="$(mktemp -d)/prefs.sqlite"
build/release/isles shot --level 1 --autoplay --seed 3 --size 540x960 --prefs "$prefs" \
  --at 1 --out "$out/level1-start.png" \
  --at 5 --out "$out/level1-walk.png" \
  --at 10 --out "$out/level1-pay.png" \
  --at 28 --out "$out/level1-aim.png" \
  --at 35 --out "$out/level1-flight.png" \
  --at 40 --out "$out/level1-dragon.png"
rm -rf "$(dirname "$prefs")"
echo "Pictures written to $out"
