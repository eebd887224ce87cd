#!/usr/bin/env bash
# Installs what is missing, builds every target and runs every test suite: with GCC under
# AddressSanitizer and UndefinedBehaviorSanitizer, the saver's tests under ThreadSanitizer, with
# clang and libc++, and in the browser build; then gives each fuzz target a bounded run from its
# seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"
# The GCC suite is the debug build (-O0 -g, asserts on) with AddressSanitizer and
# UndefinedBehaviorSanitizer, so one build serves both and every test, the crash test among them,
# runs with the sanitizers watching.
# Its test preset sets ASAN_OPTIONS=intercept_tls_get_addr=0: with the software GL driver's worker
# threads, the leak check at exit of tests that draw otherwise crashes now and then ("Tracer caught
# signal 11") after the test itself passed.
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
# The save store's saver and its concurrent callers under ThreadSanitizer; the preset builds the
# framework's tests alone and runs the tests labelled tsan.
cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"
# The same tree with clang and libc++.
cmake --preset clang-libcxx
cmake --build --preset clang-libcxx -j "$jobs"
ctest --preset clang-libcxx -j "$jobs"
# The browser build against the desktop one (the sanitized build): node's command line and the
# page in headless chromium.
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" ISLES_NATIVE="$PWD/build/asan/isles" \
  scripts/web.sh test
# The fuzz targets under AddressSanitizer and UndefinedBehaviorSanitizer, a bounded run each; the
# preset builds only the targets and the libraries they link.
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -L fuzz -j "$jobs"
