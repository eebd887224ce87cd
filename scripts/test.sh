#!/usr/bin/env bash
# Installs what is missing, builds every target and runs every test suite, with GCC, with clang and
# libc++, and in the browser build, then gives each fuzz target a bounded run from its seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset debug
cmake --build --preset debug -j "$(nproc)"
ctest --preset debug -j "$(nproc)"
# The same tree with clang and libc++.
cmake --preset clang-libcxx
cmake --build --preset clang-libcxx -j "$(nproc)"
ctest --preset clang-libcxx -j "$(nproc)"
# The browser build against the desktop one: node's command line and the page in headless chromium.
ISLES_NATIVE="$PWD/build/debug/isles" scripts/web.sh test
# The fuzz targets under AddressSanitizer and UndefinedBehaviorSanitizer, a bounded run each; the
# preset builds only the targets and the libraries they link.
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"
ctest --preset fuzz -L fuzz -j "$(nproc)"
