#!/usr/bin/env bash
# Builds the third-party libraries of the web build for WebAssembly from Debian's source packages:
# SDL2, FreeType, SDL2_ttf, Bullet and SQLite. Everything lands in a cache folder outside the clone and
# is reused while its stamp matches (the emscripten version and the source package's version), so only
# the first run pays for it. Prints the install prefix on its last line.
#
#   CLADEWORKS_WEB_CACHE  the cache folder (default /var/cache/cladeworks-web when writable, else
#                         $XDG_CACHE_HOME/cladeworks-web or ~/.cache/cladeworks-web)
#   CLADEWORKS_JOBS       parallel compile jobs (default: the core count)
set -euo pipefail

jobs=${CLADEWORKS_JOBS:-$(nproc)}
cache=$(bash "$(dirname "$0")/cache-dir.sh")
prefix="$cache/prefix"
sources="$cache/src"
mkdir -p "$prefix/lib" "$prefix/include" "$sources" "$cache/stamps"
emversion=$(emcc --version | head -n1 | sed 's/.* \([0-9][0-9.]*\) .*/\1/')

log() { echo "build-web-libs: $*" >&2; }

# A private apt configuration with the deb-src twins of the system's own sources, so that the system's
# lists stay as they are.
apt_options=()
prepare_apt() {
  local apt="$cache/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts"
  : >"$apt/sources.list"
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt/parts/$(basename "$file")"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$file" >>"$apt/sources.list"
  done
  apt_options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
  if [ ! -f "$apt/updated" ] || [ -n "$(find "$apt/updated" -mtime +7)" ]; then
    log "reading the source package lists"
    apt-get "${apt_options[@]}" update -qq
    touch "$apt/updated"
  fi
}

# The unpacked source folder of a Debian source package, fetched once (the package lists are read only
# then, so a cached build needs no network).
source_dir() {
  local package=$1 version dir
  dir=$(find "$sources" -maxdepth 1 -type d -name "${package}-[0-9]*" | head -n1)
  if [ -z "$dir" ]; then
    [ ${#apt_options[@]} -gt 0 ] || prepare_apt
    version=$(apt-cache "${apt_options[@]}" showsrc "$package" | sed -n 's/^Version: //p' | head -n1)
    log "fetching the source of $package $version"
    (cd "$sources" && apt-get "${apt_options[@]}" source -qq --download-only "$package" >/dev/null 2>&1 &&
      dpkg-source -x --no-check "$(ls -t ${package}_*.dsc | head -n1)" >/dev/null)
    dir=$(find "$sources" -maxdepth 1 -type d -name "${package}-[0-9]*" | head -n1)
  fi
  [ -n "$dir" ] || { log "no source of $package"; exit 1; }
  echo "$dir"
}

# Runs one library's build unless its stamp says it is done for this emscripten and source version.
build() {
  local name=$1 package=$2 dir stamp
  dir=$(source_dir "$package")
  stamp="emscripten $emversion, $(basename "$dir")"
  if [ "$(cat "$cache/stamps/$name" 2>/dev/null)" = "$stamp" ]; then
    return 0
  fi
  log "building $name from $(basename "$dir")"
  local started=$SECONDS
  "build_$name" "$dir" >"$cache/stamps/$name.log" 2>&1 || {
    tail -n 40 "$cache/stamps/$name.log" >&2
    log "$name failed (log: $cache/stamps/$name.log)"
    exit 1
  }
  echo "$stamp" >"$cache/stamps/$name"
  log "$name done in $((SECONDS - started)) s"
}

emcmake_build() {
  local src=$1 out=$2
  shift 2
  rm -rf "$out"
  emcmake cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$out" -j"$jobs"
  cmake --install "$out"
}

build_sdl2() {
  emcmake_build "$1" "$cache/build/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_freetype() {
  emcmake_build "$1" "$cache/build/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_ttf() {
  emcmake_build "$1" "$cache/build/ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_INSTALL=ON
}

# Bullet's three all-in-one sources are the whole of what the game uses.
build_bullet() {
  local out="$cache/build/bullet"
  rm -rf "$out" && mkdir -p "$out" "$prefix/include/bullet"
  local unit pids=()
  for unit in btLinearMathAll btBulletCollisionAll btBulletDynamicsAll; do
    em++ -O2 -DNDEBUG -I"$1/src" -c "$1/src/$unit.cpp" -o "$out/$unit.o" &
    pids+=($!)
  done
  local pid
  for pid in "${pids[@]}"; do wait "$pid"; done
  emar rcs "$prefix/lib/libbullet.a" "$out"/*.o
  (cd "$1/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

# The source package has no amalgamation; its own makefile writes one with the native compiler and tclsh.
build_sqlite() {
  local out="$cache/build/sqlite"
  rm -rf "$out" && mkdir -p "$out"
  (cd "$out" && "$1/configure" --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c >/dev/null)
  emcc -O2 -DNDEBUG -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$out/sqlite3ext.h" "$prefix/include/"
}

# Read the package lists here, once, if any source is missing: the SDL2 build below runs beside the
# others, and two updates of one list folder would fight over its lock.
for package in libsdl2 bullet sqlite3 freetype libsdl2-ttf; do
  if [ -z "$(find "$sources" -maxdepth 1 -type d -name "${package}-[0-9]*")" ]; then
    prepare_apt
    break
  fi
done
# SDL2's configure is slow and single-threaded: the others build beside it.
build sdl2 libsdl2 &
sdl=$!
build bullet bullet
build sqlite sqlite3
build freetype freetype
wait "$sdl"
build ttf libsdl2-ttf
echo "$prefix"
