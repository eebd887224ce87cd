#!/usr/bin/env bash
# Fails when an include points against the layer order (app → game → framework → engine) or
# against the engine's module order written in engine/README.md. Prints one line per wrong
# include: the file, its line, what it includes and why that is not allowed.
# Usage: scripts/check-include-order.sh [SOURCE_ROOT]
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

# The first fenced block after the heading $2 in the file $1.
block_after() {
  awk -v heading="$2" '$0 == heading { section = 1; next }
                       section && /^```/ { if (inside) exit; inside = 1; next }
                       inside { print }' "$1"
}

# The engine's module order, top module first. The README's layout section repeats it, after the
# block that lists the layers.
order="$(block_after engine/README.md '## Module order')"
if [ -z "$order" ]; then
  echo "engine/README.md: no module order block under '## Module order'" >&2
  exit 2
fi
readme_order="$(awk '/^## Layout/ { section = 1; next }
                     section && /^```/ { blocks++; inside = !inside; next }
                     section && inside && blocks == 3 { print }
                     section && /^## / { exit }' README.md)"
if [ "$readme_order" != "$order" ]; then
  echo "README.md: the module order in the layout section differs from engine/README.md" >&2
  exit 1
fi

grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' engine framework game app |
  awk -v order="$order" '
    BEGIN {
      layer["engine"] = 0; layer["framework"] = 1; layer["game"] = 2; layer["app"] = 3
      tiers = split(order, lines, "\n")
      for (i = 1; i <= tiers; i++) {
        count = split(lines[i], names, /[[:space:]]+/)
        for (j = 1; j <= count; j++)
          if (names[j] != "") rank[names[j]] = tiers - i
      }
      # Files straight under engine/ (the class registry) sit above every module.
      top = tiers
      bad = 0
    }
    # Rank of an engine path: its module, or the top for files in engine/ itself.
    function module_rank(path, parts, n) {
      n = split(path, parts, "/")
      if (n == 2) return top
      if (!(parts[2] in rank)) return -1
      return rank[parts[2]]
    }
    function module_of(path, parts) {
      return split(path, parts, "/") == 2 ? "" : parts[2]
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      target = rest; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
      split(file, fp, "/"); split(target, tp, "/")
      if (!(tp[1] in layer)) next
      if (layer[tp[1]] > layer[fp[1]]) {
        printf "%s:%s: includes %s: %s sits above %s\n", file, line, target, tp[1], fp[1]
        bad = 1
        next
      }
      if (fp[1] != "engine" || tp[1] != "engine") next
      from = module_rank(file); to = module_rank(target)
      if (from < 0) { printf "%s: engine/%s is not in the module order of engine/README.md\n", file, fp[2]; bad = 1; next }
      if (to < 0) { printf "%s:%s: includes %s: engine/%s is not in the module order of engine/README.md\n", file, line, target, tp[2]; bad = 1; next }
      same = (module_of(file) == module_of(target))
      if (!same && to >= from) {
        printf "%s:%s: includes %s: engine/%s does not sit below engine/%s\n", file, line, target, tp[2], fp[2]
        bad = 1
      }
    }
    END { exit bad }'
