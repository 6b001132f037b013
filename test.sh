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
  grep -vE '^\s+(Start|[0-9]+/[0-9]+ Test)' "$log" | sed -n '/tests passed\|tests failed/,$p'
  grep -E 'tests passed|tests failed|\*\*\*Failed|\*\*\*Exception|\*\*\*Timeout' "$log" | head -50 || true
done
exit $status
