#!/usr/bin/env bash
# scripts/check-layers.sh passes on the tree and fails on an include planted against the
# layering, naming the file and the layer it reached.
set -uo pipefail
repo="$1"
check="$repo/scripts/check-layers.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$check" --no-format "$repo" || fail "the tree itself breaks the layering"

cp -r "$repo/src" "$tmp/src"
"$check" --no-format "$tmp" >/dev/null || fail "a clean copy of the tree fails"

plant() {  # file, include line, expected words of the report[, second file, its line]
  rm -rf "$tmp/src" && cp -r "$repo/src" "$tmp/src"
  mkdir -p "$(dirname "$tmp/src/$1")" && printf '%s\n' "$2" >>"$tmp/src/$1"
  [ $# -lt 5 ] || printf '%s\n' "$5" >>"$tmp/src/$4"
  out=$("$check" --no-format "$tmp")
  rc=$?
  [ $rc -ne 0 ] || fail "planting '$2' in $1 passed"
  grep -q "$3" <<<"$out" || fail "planting '$2' in $1: report lacks '$3': $out"
}
plant platform/core/Log.h '#include "game/flow/GameManager.h"' \
  "src/platform/core/Log.h:.*src/platform includes game/flow/GameManager.h"
plant meta/progress/Progress.h '#include "shell/Game.h"' "src/meta includes shell/Game.h"
plant ui/UIFade.h '#include "ads/AdInitializer.h"' "src/ui includes ads/AdInitializer.h"
plant game/flow/GameManager.cpp '#include <SDL2/SDL.h>' "only src/platform/backend may include SDL"
plant platform/core/Engine.cpp '#include "platform/backend/SdlWindow.h"' "built without its backend"
plant platform/backend/portable/GlyphRasterizer.cpp '#include <SDL_ttf.h>' "go without SDL"
plant platform/backend/SdlWindow.cpp '#include <emscripten/html5.h>' \
  "only src/platform/backend/web may include the browser APIs"
# Every board kind to every other, the queue's folder included (no board includes it any more).
plant game/goods/GoodsLevel.h '#include "game/queue/QueueLevel.h"' \
  "src/game/goods/GoodsLevel.h:.*src/game/goods includes game/queue/QueueLevel.h; a board kind never"
plant game/cars/CarsLevel.h '#include "game/queue/QueueLevel.h"' "src/game/cars includes game/queue/QueueLevel.h"
plant game/grid/GridTypes.h '#include "game/queue/QueueLevel.h"' "src/game/grid includes game/queue/QueueLevel.h"
plant game/queue/QueueLevel.h '#include "game/goods/GoodsLevel.h"' "src/game/queue includes game/goods/GoodsLevel.h"
plant game/cars/CJLevelHolder.h '#include "game/goods/ComboManager.h"' "src/game/cars includes game/goods/ComboManager.h"
# What the boards share includes no board kind.
plant game/board/ObjectSlotGroupManager.cpp '#include "game/cars/JamLevelCreator.h"' \
  "src/game/board/ObjectSlotGroupManager.cpp:.*src/game/board includes game/cars/JamLevelCreator.h; what the boards share includes no board kind"
plant game/board/SlotStat.h '#include "game/goods/GoodsLevel.h"' "src/game/board includes game/goods/GoodsLevel.h"
# Nor do the registry, the looks, the search core and autoplay, which serve every kind.
plant game/levels/LevelKind.cpp '#include "game/grid/GridLevel.h"' \
  "src/game/levels includes game/grid/GridLevel.h; src/game/levels serves every board kind and names none"
plant game/bot/Autoplay.cpp '#include "game/goods/GoodsBot.h"' "src/game/bot includes game/goods/GoodsBot.h"
plant game/solver/Search.cpp '#include "game/cars/CarsRules.h"' "src/game/solver includes game/cars/CarsRules.h"
plant game/look/PlayColors.cpp '#include "game/cars/CarsPictures.h"' "src/game/look includes game/cars/CarsPictures.h"
plant game/grid/GridLevel.h '#include "game/cars/CarsLevel.h"' "src/game/grid includes game/cars/CarsLevel.h"
plant game/goods/GoodsLevel.h '#include "game/grid/GridLevel.h"' "src/game/goods includes game/grid/GridLevel.h"
plant game/flow/GameManager.cpp '#include "game/goods/GoodsLevel.h"' \
  "src/game/flow includes game/goods/GoodsLevel.h; the level flow reaches a board only"
plant game/flow/MovesManager.cpp '#include "game/cars/CarsLevel.h"' "src/game/flow includes game/cars/CarsLevel.h"
# Folder loops inside the engine layer, direct and around three folders.
plant platform/core/Log.cpp '#include "platform/ui/Text.h"' \
  "src/platform/core/Log.cpp:.*includes platform/ui/Text.h; src/platform/ui reaches back to src/platform/core"
plant platform/render/Camera.h '#include "platform/physics/Physics.h"' \
  "src/platform/physics reaches back to src/platform/render"
plant platform/device/Application.cpp '#include "platform/prefs/PrefStore.h"' \
  "src/platform/prefs reaches back to src/platform/device"
# input -> tween -> physics -> input: the tween file is planted on top of the input one.
plant platform/tween/Tweens.h '#include "platform/physics/Physics.h"' "(a folder loop)" \
  platform/input/Input.cpp '#include "platform/tween/Tweens.h"'

# Two files of one folder defining the same file-local name clash in a unity batch, even as
# overloads that compile (the second file's call may pick the first file's function).
plant platform/tween/Tweens.cpp 'namespace {
int Stepped(float) { return 0; }
}  // namespace' "src/platform/tween: Stepped is file-local in" \
  platform/tween/TweenService.cpp 'namespace jam::detail {
namespace {
int Stepped(int) { return 1; }
}  // namespace
}  // namespace jam::detail'

# Formatting is reported, and fails only when strict.
mkdir -p "$tmp/src/platform"
cp "$repo/.clang-format" "$tmp/"
rm -rf "$tmp/src" && mkdir -p "$tmp/src/platform"
printf 'int  f( ){return 1;}\n' >"$tmp/src/platform/Bad.cpp"
out=$("$check" "$tmp") || fail "an unformatted file failed without JAM_FORMAT_STRICT: $out"
grep -q "not formatted: src/platform/Bad.cpp" <<<"$out" || fail "unformatted file not reported"
JAM_FORMAT_STRICT=1 "$check" "$tmp" >/dev/null && fail "JAM_FORMAT_STRICT=1 passed an unformatted file"
echo "check-layers: planted includes and formatting are caught"
