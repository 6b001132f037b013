#!/usr/bin/env bash
# Checks the include layering of src/ and the formatting of every C++ file.
#
# Layers, lowest first; a file may include its own layer and the layers below it, never one
# above:  platform < ui < analytics < ads < meta < game < shell < soak.
# Only src/platform/backend includes SDL, and the rest of src/platform never includes the
# backend (the engine library is built without it).
# Within src/game, the goods board feeds the queue: src/game/goods may include src/game/queue,
# and the queue knows its feeding board only through game/queue/IQueueFeeder.h, so
# src/game/queue never includes src/game/goods.
#
# Formatting: files that differ from .clang-format are listed; they fail the check only when
# JAM_FORMAT_STRICT=1 (or --format-strict is given); ./test.sh sets it, so CI fails on an
# unformatted file.
#
# Usage: scripts/check-layers.sh [--format-strict] [--no-format] [ROOT]   (ROOT: the repo)
set -uo pipefail

strict="${JAM_FORMAT_STRICT:-0}"
format=1
root=""
for a in "$@"; do
  case "$a" in
    --format-strict) strict=1 ;;
    --no-format) format=0 ;;
    *) root="$a" ;;
  esac
done
[ -n "$root" ] || root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root" || exit 2

layers="platform ui analytics ads meta game shell soak"
status=0
# One pass over every include line of src/: "file:line:#include <...>".
report=$(find src -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print0 |
  xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include' |
  awk -v layers="$layers" '
    BEGIN { n = split(layers, l, " "); for (i = 1; i <= n; i++) rank[l[i]] = i }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2); line = rest; sub(/:.*/, "", line)
      inc = rest; sub(/^[^<"]*[<"]/, "", inc); sub(/[>"].*$/, "", inc)
      own = file; sub(/^src\//, "", own); sub(/\/.*/, "", own)
      top = inc; sub(/\/.*/, "", top)
      where = file ":" line ": "
      if (inc ~ /^SDL/ || inc ~ /\/SDL/) {
        if (file !~ /^src\/platform\/backend\//)
          print where "includes " inc "; only src/platform/backend may include SDL"
        next
      }
      if (own == "platform" && inc ~ /^platform\/backend\// && file !~ /^src\/platform\/backend\//) {
        print where "includes " inc "; the engine layer is built without its backend"
        next
      }
      if (file ~ /^src\/game\/queue\// && inc ~ /^game\/goods\//) {
        print where "src/game/queue includes " inc "; the queue reaches the goods board only through game/queue/IQueueFeeder.h"
        next
      }
      if ((own in rank) && (top in rank) && rank[top] > rank[own])
        print where "src/" own " includes " inc " from the layer above it (src/" top ")"
    }')
# A transform caches its world values and learns of a change when a whole local value is
# assigned; a write to one member (t.localPosition.x = 1) would go unseen.
memberwise=$(grep -rnE 'local(Position|Rotation|Scale)\.[xyzw][[:space:]]*([-+*/]?=[^=])' \
  src app tools tests bench fuzz --include='*.h' --include='*.cpp' 2>/dev/null)
if [ -n "$memberwise" ]; then
  report="${report:+$report
}$(sed 's/$/: assign the whole local value (a write to one member is not seen)/' <<<"$memberwise")"
fi
if [ -n "$report" ]; then
  echo "$report"
  echo "check-layers: upward includes or member-wise transform writes found (layers, lowest first: $layers)"
  status=1
else
  echo "check-layers: every include in src/ follows the layering ($layers)"
fi

if [ $format -eq 1 ]; then
  if ! command -v clang-format >/dev/null; then
    echo "check-layers: clang-format is not installed; formatting not checked"
    [ "$strict" = 1 ] && status=1
  else
    # One clang-format run over every file; each differing file is named in its warnings.
    mapfile -t unformatted < <(
      find src app tools tests bench fuzz -type f \( -name '*.h' -o -name '*.cpp' \) -print0 \
        2>/dev/null | xargs -0 -n 100 clang-format --dry-run 2>&1 |
        sed -nE 's/^([^:]+):[0-9]+:[0-9]+: (warning|error): code should be clang-formatted.*/\1/p' |
        sort -u)
    if [ ${#unformatted[@]} -eq 0 ]; then
      echo "check-layers: every file follows .clang-format"
    else
      printf '%s\n' "${unformatted[@]}" | sed 's/^/  not formatted: /'
      if [ "$strict" = 1 ]; then
        echo "check-layers: ${#unformatted[@]} files differ from .clang-format (clang-format -i FILE)"
        status=1
      else
        echo "check-layers: ${#unformatted[@]} files differ from .clang-format (reported only;" \
             "JAM_FORMAT_STRICT=1 makes this fail)"
      fi
    fi
  fi
fi
exit $status
