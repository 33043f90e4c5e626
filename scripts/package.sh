#!/usr/bin/env bash
# Builds the Debian package from a clean checkout: installs what building
# needs, makes a release build of the installed programs and data only (no
# tests) in build/package, and leaves tav-tool_VERSION_ARCH.deb in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/package -j"$jobs" --target tavtool tav tav_packaging_data
(cd build/package && cpack -G DEB -B "$PWD/..")
rm -rf build/_CPack_Packages
ls -1 build/*.deb
