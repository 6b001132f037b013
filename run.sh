#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game. Arguments go to the
# game (see README.md). With no display the bot plays the first level headless for a few
# seconds and a screenshot is written.
#
# ./run.sh --web [--host ADDRESS] [--port N] builds the web preset instead and serves the page
# (default http://127.0.0.1:8080/; --host 0.0.0.0 for a phone on the same network).
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  shift
  scripts/install-deps.sh --web
  cmake --preset web >/dev/null
  cmake --build --preset web -j"$(nproc)"
  exec node scripts/web-serve.mjs --root build/web/site "$@"
fi
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target jamboree -j"$(nproc)"
bin=build/release/jamboree

has_headless=0
for a in "$@"; do [ "$a" = "--headless" ] && has_headless=1; done
if [ $has_headless -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shot="$PWD/build/headless.png"
  echo "run.sh: no display found; the bot plays headless for 15 seconds"
  "$bin" --headless --autoplay --seconds 15 --screenshot "$shot" "$@"
  echo "run.sh: screenshot written to $shot"
  exit 0
fi
exec "$bin" "$@"
