#!/usr/bin/env bash
# Kills headless play with SIGKILL at random moments and checks what it leaves on disk.
#
#   scripts/crash-test.sh ISLES [KILLS] [SEED]
#
# Each round plays level 1 by a script (chopping, paying the house, both cannons, the dragon, the
# win and level 2), so that money, house progress, the player's level and the scene reached are
# written, and kills the process after a random (seeded) time. Every other round goes on with the
# file the kill before left, as a player's game would after a crash; the others start on a fresh
# one, so that the kills keep falling on every part of a play's writes. After every kill:
#   - the file passes SQLite's integrity check;
#   - no change the game had finished is lost: the run's events file has a "prefs" line for each
#     change once it is committed, so the file must hold what the previous round left with this
#     round's lines applied. A kill can fall between a commit and its line; then the file holds
#     one change more, which is told by replaying the round from a copy of its starting file
#     (headless play is deterministic, so the killed run's changes begin the replay's);
#   - the game itself opens the file again with no error, and its summary shows the same values.
set -euo pipefail

isles=${1:?usage: crash-test.sh ISLES [KILLS] [SEED]}
kills=${2:-30}
seed=${3:-21}
here="$(cd "$(dirname "$0")/.." && pwd)"
script="$here/tests/data/app/win.json"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefs="$work/prefs.sqlite"
events="$work/events.jsonl"
export XDG_DATA_HOME="$work"

# Key to value of the preferences file, as one sorted JSON object; a kill right after the file
# was created can leave it without the table.
file_values() {
  if [ -z "$(sqlite3 "$prefs" "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'")" ]; then
    echo '{}'
    return
  fi
  sqlite3 -json "$prefs" "SELECT key, value FROM prefs ORDER BY key" |
    jq -cS -n '[inputs[]] | map({(.key): .value}) | add // {}'
}

# The finished preference changes of an events file, one [name, fields] per line; a line cut by
# the kill is no finished change and is skipped.
changes() {
  jq -Rc 'fromjson? | select(.kind == "prefs") | [.name, .fields]' "$1"
}

# Applies changes (lines of [name, fields]) from standard input to the values given.
apply() {
  jq -cS -n --argjson start "$1" '
    reduce inputs as [$name, $fields] ($start;
      if $name == "" then {}
      elif ($fields | has("value")) then .[$name] = $fields.value
      else del(.[$name]) end)'
}

fail() {
  echo "crash-test: round $round (killed after ${delay}s): $*" >&2
  echo "crash-test: kept the files in $work" >&2
  trap - EXIT
  exit 1
}

# How long a whole scripted run takes here, so that the kills fall across all of it.
start=$(date +%s%N)
"$isles" run --level 1 --seconds 34.5 --input "$script" --prefs "$work/timing.sqlite" >/dev/null 2>&1 ||
  { echo "crash-test: the scripted run fails on its own" >&2; exit 1; }
span_ms=$((($(date +%s%N) - start) / 1000000))
rm -f "$work"/timing.sqlite*

RANDOM=$seed
before='{}'
for ((round = 1; round <= kills; round++)); do
  delay_ms=$(((RANDOM * 32768 + RANDOM) % (span_ms + 1)))
  delay=$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))
  # A kill before the run opens its events file must not leave the last round's lines.
  rm -f "$events"
  if ((round % 2 == 1)); then
    rm -f "$prefs" "$prefs-wal" "$prefs-shm"
    before='{}'
  fi
  # The round's starting file, for a replay (the last round's run closed it: no log beside it).
  rm -f "$work/start.sqlite"
  [ -e "$prefs" ] && cp "$prefs" "$work/start.sqlite"
  "$isles" run --level 1 --seconds 34.5 --input "$script" --prefs "$prefs" --events "$events" \
    >/dev/null 2>"$work/stderr.txt" &
  pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  [ -e "$prefs" ] || { before='{}'; continue; }
  check=$(sqlite3 "$prefs" "PRAGMA integrity_check") || fail "SQLite cannot open the preferences file"
  [ "$check" = ok ] || fail "integrity check: $check"
  after=$(file_values) || fail "cannot read the preferences"

  # The committed changes, in order, over what the previous round left.
  [ -e "$events" ] || touch "$events"
  changes "$events" >"$work/changes.txt"
  expected=$(apply "$before" <"$work/changes.txt")
  if [ "$after" != "$expected" ]; then
    # Either the kill fell between a commit and its line, or a finished change is lost: the
    # replay's next change tells which.
    rm -f "$work"/replay.sqlite*
    [ -e "$work/start.sqlite" ] && cp "$work/start.sqlite" "$work/replay.sqlite"
    "$isles" run --level 1 --seconds 34.5 --input "$script" --prefs "$work/replay.sqlite" \
      --events "$work/replay.jsonl" >/dev/null 2>&1 || fail "the replay of the round fails"
    changes "$work/replay.jsonl" >"$work/replay.txt"
    done_count=$(wc -l <"$work/changes.txt")
    head -n "$done_count" "$work/replay.txt" | cmp -s - "$work/changes.txt" ||
      fail "the replay made other changes than the killed run"
    ahead=$(head -n $((done_count + 1)) "$work/replay.txt" | apply "$before")
    [ "$after" = "$ahead" ] ||
      fail "the file lost finished changes: expected $expected (or one change more), found $after"
  fi

  # The game opens what the kill left, with no error, and reads the same values.
  summary=$("$isles" run --level 1 --frames 1 --prefs "$prefs" 2>"$work/stderr.txt" | tail -1) ||
    fail "the game cannot start on the file: $(cat "$work/stderr.txt")"
  errors=$(jq '.errors' <<<"$summary")
  [ "$errors" = 0 ] || fail "the game logged errors on the file: $(cat "$work/stderr.txt")"
  read_back=$(jq -cS '.prefs' <<<"$summary")
  now=$(file_values)
  [ "$read_back" = "$now" ] || fail "the game read $read_back from a file holding $now"
  before=$now
done
echo "crash-test: $kills kills within ${span_ms} ms of play, every file whole and no finished change lost"
echo "crash-test: the file at the end: $before"
