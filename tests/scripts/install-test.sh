#!/usr/bin/env bash
# cmake --install puts the game, its tools and its files in a prefix, and the installed game runs
# from another folder with no source tree in reach.
set -uo pipefail
build="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1 ||
  fail "cmake --install: $(cat "$tmp/install.log")"
for f in bin/jamboree bin/levelcheck bin/adsim bin/goodsgen share/jamboree/assets/GameplaySettings.json; do
  [ -e "$tmp/prefix/$f" ] || fail "the install lacks $f"
done
[ -L "$tmp/prefix/share/jamboree/assets" ] && fail "the installed assets are a link into the build"

mkdir -p "$tmp/elsewhere"
cd "$tmp/elsewhere" || exit 1
out=$(env -u JAM_ASSETS_DIR "$tmp/prefix/bin/jamboree" --headless --seconds 6 --print-scene \
  --data-dir "$tmp/data" 2>"$tmp/err.log")
rc=$?
[ $rc -eq 0 ] || fail "the installed game exited with $rc: $(tail -5 "$tmp/err.log")"
[ "$out" = "MainMenu" ] || fail "printed '$out' instead of MainMenu"
echo "installed copy in $tmp/prefix printed $out"
