#!/usr/bin/env bash
# Installs what is missing, then builds and tests twice: the release preset, and the preset with
# address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)
status=0
for preset in release sanitize; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  echo "== $preset: tests"
  log="build/$preset/ctest.log"
  if ! ctest --preset "$preset" -j"$jobs" --timeout 300 2>&1 | tee "$log" >/dev/null; then
    status=1
  fi
  # ctest's own summary: the pass/fail line and the list of failed tests.
  sed -n '/tests passed\|tests failed/,$p' "$log"
done
exit $status
