#!/usr/bin/env bash
# Writes app/startup-order.txt: the functions of tavtool that a start runs,
# in the order the linker is to place them. Linked together (lld's
# --symbol-ordering-file, app/CMakeLists.txt), start-up touches a few
# hundred kilobytes of the program's code instead of pages spread over all
# of it, which the kernel maps 64 KB at a time: measured, the program's
# resident code fell from 1.6 to 0.8 MiB. Names the code no longer has are
# skipped by the linker, and functions not listed are placed after the
# listed ones, so a stale list costs only locality; run this again after
# larger changes to start-up.
# usage: bench/startup_order.sh [BUILD_DIR]   (needs valgrind)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
# A start with a new design, until the program has gone idle.
timeout -s INT 20 valgrind --tool=callgrind --demangle=no --compress-strings=no \
    --callgrind-out-file="$work/cg" "$build/app/tavtool" >/dev/null 2>&1 || true
awk '/^ob=/ { ob = $0 } /^fn=/ { if (ob ~ /\/tavtool$/) print substr($0, 4) }' "$work/cg" |
    grep -v -e '^0x' -e '^(below main)' | sort -u >"$here/../app/startup-order.txt"
echo "$(wc -l <"$here/../app/startup-order.txt") functions in app/startup-order.txt"
