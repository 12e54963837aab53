#!/usr/bin/env bash
# Checks the sources' formatting, builds the game and runs every test twice: a normal build (warnings
# are errors) and a build with AddressSanitizer and UndefinedBehaviorSanitizer. Installs missing Debian
# packages first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
jobs=${CLADEWORKS_JOBS:-$(nproc)}

echo "== source checks (formatting, include directions)"
bash tools/check_sources.sh

# Both builds leave out full debug information and the heavier optimisations: they cost most of the
# compile time, and CI must stay quick on a two-core machine.
echo "== normal build"
cmake -S . -B build/test-release -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" \
  -DCLADEWORKS_WERROR=ON >/dev/null
cmake --build build/test-release -j"$jobs"
ctest --test-dir build/test-release --output-on-failure -j"$jobs"

echo "== sanitizer build"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" -DCLADEWORKS_SANITIZE=ON \
  -DCLADEWORKS_BENCH=OFF -DCLADEWORKS_WERROR=ON >/dev/null
cmake --build build/sanitize -j"$jobs"
# Leak checking stays on (the default); GL drivers leak inside libdbus and in Mesa frames SDL unloads at
# quit, so the GL test binaries switch it off themselves (tests/render/SanitizerOptions.cpp).
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build/sanitize --output-on-failure -j"$jobs"

# The web build and its browser test need the WebAssembly libraries, whose first build (from Debian's
# source packages) would take CI past its time: they run where that cache exists (bash tools/build-web.sh
# makes it once). CLADEWORKS_WEB=1 runs them regardless, CLADEWORKS_WEB=0 never.
web=${CLADEWORKS_WEB:-auto}
web_cache=$(bash tools/web/cache-dir.sh)
if [ "$web" = auto ]; then
  web=1
  for library in sdl2 bullet sqlite freetype ttf; do
    [ -f "$web_cache/stamps/$library" ] || web=0
  done
  [ "$web" = 1 ] || echo "== web build skipped: no WebAssembly library cache in $web_cache (bash tools/build-web.sh makes it)"
fi
if [ "$web" = 1 ]; then
  echo "== web build"
  CLADEWORKS_JOBS=$jobs bash tools/build-web.sh
  echo "== engine core tests in WebAssembly"
  CLADEWORKS_JOBS=$jobs bash tools/web/core-tests.sh
  echo "== browser test"
  python3 tools/web/browser_test.py --root build/web --http-check build/web-core-tests
fi

# The loaders under libFuzzer for a bounded time (tools/fuzz.sh; CLADEWORKS_FUZZ_SECONDS=0 skips it).
echo "== fuzzing"
fuzz_seconds=${CLADEWORKS_FUZZ_SECONDS:-35}
if [ "$fuzz_seconds" -gt 0 ]; then
  CLADEWORKS_JOBS=$jobs bash tools/fuzz.sh "$fuzz_seconds" | grep -v '^\[ *[0-9]*%\]'
fi
