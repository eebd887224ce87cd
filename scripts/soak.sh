#!/usr/bin/env bash
# The bot plays every level, one after another, for a long stretch of game time in one process,
# under AddressSanitizer and UndefinedBehaviorSanitizer. It fails when anything was logged as an
# error, when a sanitizer reported anything, when the bot did not get through every level, or when
# the resident memory, sampled every minute of game time, kept growing.
#
#   scripts/soak.sh [GAME_SECONDS] [ISLES]
#
# GAME_SECONDS defaults to an hour; ISLES to the sanitized build (cmake --preset asan).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds=${1:-3600}
isles=${2:-$root/build/asan/isles}
sample=60
# After the warm-up (every level loaded once, caches filled) the resident memory may wobble by
# this much at most.
tolerance_kib=$((24 * 1024))

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A small quarantine, so that freed memory held back to catch late use does not look like growth.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}"
export XDG_DATA_HOME="$work"

status=0
"$isles" run --level 1 --autoplay --keep-playing --seconds "$seconds" --memory-every "$sample" \
  --prefs "$work/prefs.sqlite" --events "$work/events.jsonl" >"$work/out.txt" 2>"$work/err.txt" || status=$?

fail() {
  echo "soak: $*" >&2
  grep -E "^\[(error|warning)\]|ERROR: |runtime error|SUMMARY: " "$work/err.txt" | head -20 >&2 || true
  exit 1
}

[ "$status" = 0 ] || fail "the run ended with status $status"
if grep -qE "ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:" "$work/err.txt"; then
  fail "a sanitizer reported a fault"
fi
summary=$(tail -1 "$work/out.txt")
errors=$(jq '.errors' <<<"$summary")
[ "$errors" = 0 ] || fail "$errors errors were logged"

# Every level of the build list was played (scene loads of the events file).
levels=$(jq -r '.scenes[]' "$root/content/build.json" | grep -v '^Boot' | sed 's/\.json$//')
for level in $levels; do
  jq -se --arg name "$level" 'any(.[]; .kind == "scene" and .name == $name)' "$work/events.jsonl" >/dev/null ||
    fail "the bot never reached $level"
done

# The samples, in game minutes; the first third (at least two samples) is the warm-up.
mapfile -t samples < <(sed -n 's/.*Resident memory at game second \([0-9]*\): \([0-9]*\) KiB.*/\1 \2/p' "$work/err.txt")
count=${#samples[@]}
[ "$count" -ge 4 ] || fail "only $count memory samples; give the soak more game time"
echo "soak: resident memory by game minute (KiB):"
for line in "${samples[@]}"; do
  read -r at kib <<<"$line"
  echo "  $((at / 60))  $kib"
done
warm=$(((count + 2) / 3))
[ "$warm" -ge 2 ] || warm=2
baseline=0
for ((i = 0; i < warm; i++)); do
  kib=${samples[i]#* }
  [ "$kib" -gt "$baseline" ] && baseline=$kib
done
peak=0
for ((i = warm; i < count; i++)); do
  kib=${samples[i]#* }
  [ "$kib" -gt "$peak" ] && peak=$kib
done
echo "soak: warm-up peak $baseline KiB, later peak $peak KiB (tolerance $tolerance_kib KiB)"
[ "$peak" -le $((baseline + tolerance_kib)) ] || fail "resident memory grew by $((peak - baseline)) KiB"
played=$(jq -r '.seconds | floor' <<<"$summary")
echo "soak: the levels loaded, in order, with the game second of each load:"
jq -r 'select(.kind == "scene") | "  \(.time | floor)  \(.name)"' "$work/events.jsonl"
echo "soak: $played game seconds over $(wc -w <<<"$levels") levels: no error, no sanitizer report, memory flat"
