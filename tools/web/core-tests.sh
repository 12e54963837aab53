#!/usr/bin/env bash
# Builds the engine core's GoogleTest suite (tests/core) for WebAssembly against the web build's
# platform_core and runs it under node: the web build's own variant of the routines (no symmetric
# transfer) and the libc++ shims run through the same tests as the desktop's. Run after build-web.sh.
#
#   CLADEWORKS_JOBS   parallel compile jobs (default: the core count)
set -euo pipefail
cd "$(dirname "$0")/../.."

jobs=${CLADEWORKS_JOBS:-$(nproc)}
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
core=build/web-cmake/platform/libplatform_core.a
[ -f "$core" ] || { echo "core-tests: no $core (bash tools/build-web.sh builds it)"; exit 1; }
gtest=/usr/src/googletest/googletest
out=build/web-core-tests
mkdir -p "$out"

flags=(-std=c++20 -Os -fwasm-exceptions -sUSE_SDL=0 -DGTEST_HAS_PTHREAD=0 -DGLM_ENABLE_EXPERIMENTAL
  -DGLM_FORCE_SILENT_WARNINGS -I. -isystem platform/web/compat -isystem build/web-cmake/web-headers
  -isystem "$gtest/include" -I"$gtest" -Wno-deprecated-experimental-coroutine
  "-DCLADEWORKS_CONTENT_DIR=\"$PWD/content\"" "-DCLADEWORKS_TEST_DATA_DIR=\"$PWD/tests/data\""
  "-DCLADEWORKS_SOURCE_DIR=\"$PWD\"")
sources=("$gtest/src/gtest-all.cc" "$gtest/src/gtest_main.cc" tests/core/*.cpp)
printf '%s\n' "${sources[@]}" | xargs -P "$jobs" -I{} sh -c '
  exec em++ "$@" -c "{}" -o "$0/$(basename "{}" | sed "s/\.[a-z]*$/.o/")"' "$out" "${flags[@]}"
objects=()
for source in "${sources[@]}"; do objects+=("$out/$(basename "$source" | sed 's/\.[a-z]*$/.o/')"); done
em++ -Os -fwasm-exceptions -sUSE_SDL=0 -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 \
  "${objects[@]}" "$core" -o "$out/core_tests.js"
node --no-experimental-fetch "$out/core_tests.js"

# The browser's HTTP client, as a page of its own that tools/web/browser_test.py --http-check opens.
em++ "${flags[@]}" -c tests/web/HttpClientWebCheck.cpp -o "$out/HttpClientWebCheck.o"
em++ -Os -fwasm-exceptions -sUSE_SDL=0 -sENVIRONMENT=web -sFETCH -sFETCH_SUPPORT_INDEXEDDB=0 "$out/HttpClientWebCheck.o" \
  build/web-cmake/platform/net/libplatform_net.a "$core" -o "$out/http_check.js"
printf '<!doctype html><meta charset="utf-8"><title>HttpClient check</title><script src="http_check.js"></script>\n' \
  >"$out/index.html"
