#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Jamboree need; only what is
# missing, so a second run costs nothing. --fuzz adds clang for the fuzz preset
# (cmake --preset fuzz); the fuzz targets also run in every ordinary ctest build without it.
# --web adds what the web build and its browser test need: emscripten (with node's acorn for
# its tools), the header-only stb library, Chromium, the pugixml source (unpacked into
# build/deps from the one Debian package that ships it, without installing that package) and
# playwright-core (npm, into tests/web/node_modules, at the version its lock file names).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
web=0

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev
  libpugixml-dev nlohmann-json3-dev libcli11-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  libcurl4-openssl-dev
  clang-format
  locales  # charmaps for the comma-decimal locale a UI test builds
)
for a in "$@"; do
  [ "$a" = "--fuzz" ] && packages+=(clang libclang-rt-14-dev)
  if [ "$a" = "--web" ]; then
    web=1
    packages+=(emscripten node-acorn libstb-dev chromium)
    # Node.js and npm may come from elsewhere than Debian (they do on our machines).
    command -v npm >/dev/null || packages+=(npm)
  fi
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
updated=0
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  $sudo apt-get update -qq
  updated=1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[ $web -eq 1 ] || exit 0

# pugixml's source, as libopenimageio-dev ships it (wrapped in that library's namespace by a
# few macros, which the web build defines).
pugi="$root/build/deps/pugixml"
if [ ! -f "$pugi/pugixml.cpp" ]; then
  echo "install-deps: unpacking the pugixml source into $pugi"
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' EXIT
  [ $updated -eq 1 ] || $sudo apt-get update -qq
  (cd "$tmp" && apt-get download -qq libopenimageio-dev 2>/dev/null && dpkg-deb -x ./*.deb x)
  mkdir -p "$pugi"
  cp "$tmp"/x/usr/include/OpenImageIO/detail/pugixml/pugi*.?pp "$pugi"/
fi

# playwright-core drives Debian's Chromium; it downloads no browser of its own.
web_test="$root/tests/web"
if [ ! -d "$web_test/node_modules/playwright-core" ]; then
  echo "install-deps: installing playwright-core into $web_test/node_modules"
  (cd "$web_test" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
