#!/usr/bin/env bash
# Start-up against a bare Qt window, by the method of shared/tools/README.md:
# winbench starts each program on an X display with a window manager and
# reports the milliseconds to its first mapped window and its resident
# memory once idle; the baseline (minqt) and tavtool run in turn, RUNS
# times each, and the medians are compared.
# usage: bench/startup_vs_qt.sh [TAVTOOL] [RUNS] [TOOLS_DIR]
# Needs DISPLAY (for example Xvfb :N with openbox on it). With SAME_SIZE=1
# tavtool starts from a profile that places its window at the baseline's
# 800 x 600 instead of its first-run size (three quarters of the screen),
# which compares like with like: the window's backing store grows with it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tavtool=${1:-$here/../build/app/tavtool}
runs=${2:-15}
tools=${3:-$here/../../shared/tools}
: "${DISPLAY:?run under an X display with a window manager}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -O2 -fPIC -o "$work/minqt" "$tools/minqt.cpp" $(pkg-config --cflags --libs Qt6Widgets)
gcc -O2 -o "$work/winbench" "$tools/winbench.c" -lX11
# Our own second measure: when the first window first shows drawn content.
gcc -O2 -o "$work/first_paint" "$here/first_paint.c" -lX11
# A profile of its own, so every run starts the same way.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME"
if [[ ${SAME_SIZE:-0} == 1 ]]; then
    mkdir -p "$XDG_CONFIG_HOME/Tav"
    printf '[Settings]\nWindowPos="0,1,-1,-1,-1,-1,240,212,1040,812"\n' >"$XDG_CONFIG_HOME/Tav/Tav Tool.ini"
fi
for ((i = 0; i < runs; i++)); do
    "$work/winbench" "$work/minqt" >>"$work/base" 2>/dev/null
    "$work/winbench" "$tavtool" >>"$work/tav" 2>/dev/null
    "$work/first_paint" "$work/minqt" >>"$work/base.paint" 2>/dev/null
    "$work/first_paint" "$tavtool" >>"$work/tav.paint" 2>/dev/null
done
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
for f in base tav; do
    for col in 1 3; do
        awk -v c=$col '{print $c}' "$work/$f" | median >"$work/$f.$col"
    done
    awk '{print $2}' "$work/$f.paint" | median >"$work/$f.p"
done
awk -v bm="$(cat "$work/base.1")" -v tm="$(cat "$work/tav.1")" \
    -v br="$(cat "$work/base.3")" -v tr="$(cat "$work/tav.3")" -v n="$runs" \
    -v bp="$(cat "$work/base.p")" -v tp="$(cat "$work/tav.p")" 'BEGIN {
    printf "runs each: %d\n", n
    printf "first window mapped (median ms): baseline %.1f, tavtool %.1f, ratio %.2f, %+.1f ms\n", bm, tm, tm / bm, tm - bm
    printf "resident memory once idle (median MiB): baseline %.1f, tavtool %.1f, %+.1f MiB\n", br, tr, tr - br
    printf "first drawn content (median ms): baseline %.1f, tavtool %.1f, ratio %.2f\n", bp, tp, tp / bp
}'
