#!/bin/sh
# Builds everything and runs every test: the unit tests, the end-to-end tests
# under Xvfb and the content checks in a normal build; the unit tests and short
# fuzz runs again in a clang build with AddressSanitizer and
# UndefinedBehaviorSanitizer (leaks included).
set -e
cd "$(dirname "$0")"
./tools/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
build/tools/quill-check/quill-check game

CC=clang CXX=clang++ cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug \
    -DQUILL_SANITIZE=ON -DQUILL_FUZZ=ON >/dev/null
cmake --build build-san -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-san --output-on-failure -j"$jobs"
echo "All tests passed."
