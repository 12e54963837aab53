#!/usr/bin/env bash
# Plays the main scene with random input for a long time under AddressSanitizer and
# UndefinedBehaviorSanitizer, checking the game's invariants after every frame (tests/soak/SoakTest.cpp).
#
#   bash tools/soak.sh FRAMES [SEED]      e.g. bash tools/soak.sh 216000 7   (an hour of play at 60 fps)
#
# CI runs the same test for 20,000 frames with seed 2. A failure names the frame and the seed.
set -euo pipefail
cd "$(dirname "$0")/.."

frames=${1:?usage: bash tools/soak.sh FRAMES [SEED]}
seed=${2:-2}
jobs=${CLADEWORKS_JOBS:-$(nproc)}

bash tools/install-deps.sh
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" -DCLADEWORKS_SANITIZE=ON \
  -DCLADEWORKS_BENCH=OFF -DCLADEWORKS_WERROR=ON >/dev/null
cmake --build build/sanitize -j"$jobs" --target test_soak
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
CLADEWORKS_SOAK_FRAMES=$frames CLADEWORKS_SOAK_SEED=$seed build/sanitize/tests/test_soak
