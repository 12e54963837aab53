#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, but only when some are missing,
# so a second run costs nothing. Runs apt-get as root, or through sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev libstb-dev libbullet-dev libopenal-dev
  libcurl4-openssl-dev libsqlite3-dev nlohmann-json3-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-wqy-microhei libgl1-mesa-dri libegl1 libgles2 xvfb xauth python3 sqlite3
  clang libclang-rt-14-dev
)
# `install-deps.sh web`: also the web build's (emscripten; dpkg-dev, tcl and make for the library sources)
# and its browser test's (Chromium).
if [ "${1:-}" = "web" ]; then
  packages+=(emscripten ninja-build dpkg-dev tcl make gzip chromium)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
