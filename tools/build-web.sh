#!/usr/bin/env bash
# Builds the web version of the game into build/web/: index.html, cladeworks.js, cladeworks.wasm and
# cladeworks.data (the packed content). Any static web host can serve that folder as it is. Installs
# what it needs from Debian (emscripten, the library sources) and builds the libraries for WebAssembly
# once, into a cache folder outside the clone (tools/web/cache-dir.sh says where).
#
#   CLADEWORKS_JOBS   parallel compile jobs (default: the core count)
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh web
jobs=${CLADEWORKS_JOBS:-$(nproc)}
# Emscripten's JavaScript tools need Debian's node modules (acorn), which a node from elsewhere on the
# PATH does not look in.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

prefix=$(CLADEWORKS_JOBS=$jobs bash tools/web/build-libs.sh | tail -n1)

# -Os rather than -O2: clang 14 crashes splitting some of the game's coroutines at -O2, and the smaller
# download is worth more on a phone than the last few per cent of speed.
emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-Os -DNDEBUG" \
  "-DCMAKE_C_FLAGS_RELEASE=-Os -DNDEBUG" -DCLADEWORKS_WEB_PREFIX="$prefix" -DCLADEWORKS_TESTS=OFF \
  -DCLADEWORKS_BENCH=OFF -DCLADEWORKS_WERROR=OFF >/dev/null
cmake --build build/web-cmake -j"$jobs" --target cladeworks

mkdir -p build/web
for part in js wasm data; do cp "build/web-cmake/app/cladeworks.$part" build/web/; done
# The page's loading bar weighs the two downloads by their sizes.
sed -e "s/@WASM_BYTES@/$(stat -c %s build/web/cladeworks.wasm)/" -e "s/@DATA_BYTES@/$(stat -c %s build/web/cladeworks.data)/" \
  app/web/index.html >build/web/index.html
echo "build-web: build/web/ is ready:"
for file in build/web/*; do
  printf '  %-28s %8d bytes, %8d gzipped\n' "$(basename "$file")" "$(stat -c %s "$file")" "$(gzip -9c "$file" | wc -c)"
done
