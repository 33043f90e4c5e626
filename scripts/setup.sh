#!/usr/bin/env bash
# Installs what building and testing Tav Tool needs on Debian 12.
# Only packages that are missing are installed, so a second run is quick.
set -euo pipefail
pkgs=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev     # Widgets, PrintSupport, Test
  libgtest-dev libgmock-dev googletest           # tests
  libbenchmark-dev                               # bench/
  nlohmann-json3-dev                             # tav dump
  fonts-liberation                               # metric-compatible "Arial"
  clang libclang-rt-14-dev                       # fuzz target (libFuzzer)
  xvfb xauth                                     # looking at the real window
  python3-jsonschema                             # tests check every design text against its schema
  git                                            # tests run git diff and merge on designs
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
