#!/usr/bin/env bash
# Checks the include layering of src/ and the formatting of every C++ file.
#
# Layers, lowest first; a file may include its own layer and the layers below it, never one
# above:  platform < ui < analytics < ads < meta < game < shell < soak.
# Only src/platform/backend includes SDL (not its web and portable folders), only
# src/platform/backend/web includes emscripten's and WebGL's headers, and the rest of
# src/platform never includes the backend (the engine library is built without it).
# Within src/game, each board kind (goods, grid, cars; queue, should it have a folder again) is
# a folder of its own: the level flow (src/game/flow) includes no board, a board includes no
# other board, and what several boards share (src/game/board) includes no board either; nor do
# the folders that serve every kind (the level-kind registry, looks, search core, autoplay).
# Within src/platform, no two folders include each other, directly or around a loop (core
# includes only math; physics may include render, never the reverse).
#
# Unity builds: no two .cpp files of one folder define the same file-local name
# (scripts/unity-clashes.awk).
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
here="$(cd "$(dirname "$0")" && pwd)"
[ -n "$root" ] || root="$(cd "$here/.." && pwd)"
cd "$root" || exit 2

layers="platform ui analytics ads meta game shell soak"
boards="goods queue grid cars"
# Folders of src/game that serve every kind alike and so include none.
kindfree="levels look solver bot"
status=0
# One pass over every include line of src/: "file:line:#include <...>".
report=$(find src -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print0 |
  xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include' |
  awk -v layers="$layers" -v boards="$boards" -v kindfree="$kindfree" '
    BEGIN {
      n = split(kindfree, b, " "); for (i = 1; i <= n; i++) kindfree_[b[i]] = 1
      n = split(layers, l, " "); for (i = 1; i <= n; i++) rank[l[i]] = i
      n = split(boards, b, " "); for (i = 1; i <= n; i++) board[b[i]] = 1
    }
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
        else if (file ~ /^src\/platform\/backend\/(web|portable)\//)
          print where "includes " inc "; the web backend and the portable pieces go without SDL"
        next
      }
      if (inc ~ /^emscripten/ || inc ~ /^GLES/) {
        if (file !~ /^src\/platform\/backend\/web\//)
          print where "includes " inc "; only src/platform/backend/web may include the browser APIs"
        next
      }
      if (own == "platform" && inc ~ /^platform\/backend\// && file !~ /^src\/platform\/backend\//) {
        print where "includes " inc "; the engine layer is built without its backend"
        next
      }
      if (own == "game" && top == "game") {
        from = file; sub(/^src\/game\//, "", from); sub(/\/.*/, "", from)
        to = inc; sub(/^game\//, "", to); sub(/\/.*/, "", to)
        if (from == "flow" && (to in board))
          print where "src/game/flow includes " inc "; the level flow reaches a board only through the level-kind registry"
        else if ((from in board) && (to in board) && from != to)
          print where "src/game/" from " includes " inc "; a board kind never includes another board kind"
        else if (from == "board" && (to in board))
          print where "src/game/board includes " inc "; what the boards share includes no board kind"
        else if ((from in kindfree_) && (to in board))
          print where "src/game/" from " includes " inc "; src/game/" from " serves every board kind and names none (kinds register themselves)"
        next
      }
      if (own == "platform" && top == "platform") {
        from = file; sub(/^src\/platform\//, "", from); sub(/\/.*/, "", from)
        to = inc; sub(/^platform\//, "", to); sub(/\/.*/, "", to)
        if (from != to && from != "backend" && to != "backend") {
          edges[++ne] = from SUBSEP to SUBSEP where "includes " inc
          reach[from, to] = 1; folder[from] = 1; folder[to] = 1
        }
        next
      }
      if ((own in rank) && (top in rank) && rank[top] > rank[own])
        print where "src/" own " includes " inc " from the layer above it (src/" top ")"
    }
    END {
      # An include between two folders of src/platform is refused when the included folder
      # reaches back to the including one.
      for (k in folder) for (i in folder) if (reach[i, k]) for (j in folder) if (reach[k, j]) reach[i, j] = 1
      for (e = 1; e <= ne; e++) {
        split(edges[e], p, SUBSEP)
        if (reach[p[2], p[1]])
          print p[3] "; src/platform/" p[2] " reaches back to src/platform/" p[1] " (a folder loop)"
      }
    }')
# A transform caches its world values and learns of a change when a whole local value is
# assigned; a write to one member (t.localPosition.x = 1) would go unseen.
memberwise=$(grep -rnE 'local(Position|Rotation|Scale)\.[xyzw][[:space:]]*([-+*/]?=[^=])' \
  src app tools tests bench fuzz --include='*.h' --include='*.cpp' 2>/dev/null)
if [ -n "$memberwise" ]; then
  report="${report:+$report
}$(sed 's/$/: assign the whole local value (a write to one member is not seen)/' <<<"$memberwise")"
fi
# The files of one folder compile together in unity batches: a file-local name (anonymous
# namespace, file static) defined in two files of one folder is a clash, or a silently chosen
# overload of the other file's.
clashes=$(find src tests -name '*.cpp' -print0 2>/dev/null |
  xargs -0 awk -f "$here/unity-clashes.awk" | sort)
if [ -n "$clashes" ]; then
  report="${report:+$report
}$clashes"
fi
if [ -n "$report" ]; then
  echo "$report"
  echo "check-layers: includes against the layering, member-wise transform writes or unity clashes found (layers, lowest first: $layers)"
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
