#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the model,
# output and command-line tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer (with leak checking), then the whole suite
# under both sanitizers (leak checking off: the toolkit keeps some caches
# for the life of the process).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAV_SANITIZE=ON -DTAV_MODEL_ONLY=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j"$jobs"

cmake -S . -B build-asan-ui -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAV_SANITIZE=ON
cmake --build build-asan-ui -j"$jobs"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan-ui --output-on-failure -j"$jobs"
