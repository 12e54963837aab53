#!/usr/bin/env bash
# Builds the game and plays it: a window where a display exists, headless otherwise. Arguments go to
# the game (try --help). Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j"$(nproc)" --target cladeworks
exec build/release/app/cladeworks "$@"
