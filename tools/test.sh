#!/usr/bin/env bash
# Builds the game and runs every test twice: a normal build (warnings are errors) and a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
jobs=$(nproc)

echo "== normal build"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLADEWORKS_WERROR=ON >/dev/null
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs"

echo "== sanitizer build"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DCLADEWORKS_SANITIZE=ON -DCLADEWORKS_BENCH=OFF \
  -DCLADEWORKS_WERROR=ON >/dev/null
cmake --build build/sanitize -j"$jobs"
# Leak checking stays on (the default); GL drivers leak inside libdbus and in Mesa frames SDL unloads at
# quit, so the GL test binaries switch it off themselves (tests/render/SanitizerOptions.cpp).
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build/sanitize --output-on-failure -j"$jobs"
