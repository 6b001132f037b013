#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Jamboree need; only what is
# missing, so a second run costs nothing. --fuzz adds clang for the fuzz preset
# (cmake --preset fuzz); the fuzz targets also run in every ordinary ctest build without it.
set -euo pipefail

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
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "install-deps: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
