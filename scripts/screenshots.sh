#!/usr/bin/env bash
# Makes the README's pictures again: level 1 at its start, while the character walks, while it
# pays for the house, while it aims from the cannon it has built and while it glides to the second
# island.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release > /dev/null
cmake --build --preset release -j "$(nproc)" --target isles
out=docs/images
mkdir -p "$out"
prefs="$(mktemp -d)/prefs.sqlite"
build/release/isles shot --level 1 --at 1 --size 540x960 --prefs "$prefs" --out "$out/level1-start.png"
build/release/isles shot --level 1 --at 6 --size 540x960 --prefs "$prefs" \
  --input scripts/walk.json --out "$out/level1-walk.png"
build/release/isles shot --level 1 --at 10.6 --size 540x960 --prefs "$(mktemp -d)/prefs.sqlite" \
  --input scripts/pay.json --out "$out/level1-pay.png"
prefs="$(mktemp -d)/prefs.sqlite"
build/release/isles shot --level 1 --at 9 --size 540x960 --prefs "$prefs" \
  --input tests/data/app/cannon.json --out "$out/level1-aim.png"
prefs="$(mktemp -d)/prefs.sqlite"
build/release/isles shot --level 1 --at 11.6 --size 540x960 --prefs "$prefs" \
  --input scripts/cannon-shot.json --out "$out/level1-flight.png"
echo "Pictures written to $out"
