#!/usr/bin/env bash
# Installs what is missing, checks the layering, then builds and tests twice: the release
# preset, and the preset with address and undefined-behaviour sanitizers. The output of every
# failing test is printed; the whole run is in build/<preset>/ctest.log. Last, the web build
# (preset web: the game alone, for a browser) is played in Chromium's phone emulation
# (tests/web/phone.test.mjs; its screenshots go to build/web/test).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --web
# A clean CI machine has nothing cached: the compiler cache would only add its own work.
if [ -n "${CI:-}" ]; then export CCACHE_DISABLE=1; fi
status=0
echo "== layering and formatting"
JAM_FORMAT_STRICT=1 scripts/check-layers.sh || status=1
jobs=$(nproc)
for preset in release sanitize; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  echo "== $preset: tests"
  log="build/$preset/ctest.log"
  if ! ctest --preset "$preset" -j"$jobs" --timeout 300 >"$log" 2>&1; then
    status=1
    # The test presets print a failing test's output right after its result line; show those
    # sections, leaving out the passing tests and the start lines.
    echo "-- failing tests ($preset), with their output:"
    awk '/^ *Start +[0-9]+:/ { next }
         /^ *[0-9]+\/[0-9]+ Test +#[0-9]+:/ { show = ($0 !~ / Passed +[0-9.]+ sec$/) }
         /tests passed|tests failed/ { show = 0 }
         show' "$log"
  fi
  # ctest's own summary: the pass/fail line and the list of failed tests.
  sed -n '/tests passed\|tests failed/,$p' "$log"
done
echo "== web: build and browser test"
cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs"
node tests/web/phone.test.mjs build/web/site build/web/test || status=1
exit $status
