#!/usr/bin/env bash
# Builds the libraries the browser build links, from Debian's sources, with emscripten.
#   scripts/web-deps.sh PREFIX
# Sources come through a private apt configuration (deb-src lines for the suite this machine uses) into
# a scratch folder beside PREFIX; nothing is written into the checkout. Installs headers, static
# libraries and CMake/pkg-config files under PREFIX and writes PREFIX/.complete when all is done.
# scripts/web.sh calls this with a PREFIX keyed by the library versions and by this file's contents.
set -euo pipefail

prefix="$1"
jobs="${ISLES_JOBS:-6}"
work="$prefix.work"
rm -rf "$prefix" "$work"
mkdir -p "$prefix/include" "$prefix/lib" "$work/src" "$work/apt/lists/partial" "$work/apt/cache/archives/partial"

# A private apt: its own source list, lists and cache, so the machine's configuration is left alone.
suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
cat >"$work/apt/sources.list" <<EOF
deb-src http://deb.debian.org/debian $suite main
deb-src http://deb.debian.org/debian-security $suite-security main
EOF
cat >"$work/apt/apt.conf" <<EOF
Dir::State::Lists "$work/apt/lists";
Dir::Cache "$work/apt/cache";
Dir::Etc::SourceList "$work/apt/sources.list";
Dir::Etc::SourceParts "/nonexistent";
APT::Sandbox::User "root";
EOF
export APT_CONFIG="$work/apt/apt.conf"
apt-get -q update >"$work/apt-update.log" 2>&1 || {
  cat "$work/apt-update.log"
  exit 1
}

fetch() { # package -> prints the unpacked source folder
  (cd "$work/src" && apt-get -q source "$1" >"$work/src/$1.log" 2>&1) || {
    cat "$work/src/$1.log" >&2
    exit 1
  }
  find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n 1
}

cmake_build() { # source-folder build-name cmake-args...
  local source="$1" name="$2"
  shift 2
  emcmake cmake -S "$source" -B "$work/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name-configure.log" 2>&1 || {
    cat "$work/$name-configure.log"
    exit 1
  }
  cmake --build "$work/build/$name" -j "$jobs" >"$work/$name-build.log" 2>&1 || {
    tail -n 60 "$work/$name-build.log"
    exit 1
  }
  cmake --install "$work/build/$name" >"$work/$name-install.log" 2>&1
}

echo "web deps: SDL2"
sdl="$(fetch libsdl2)"
cmake_build "$sdl" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

echo "web deps: fmt, spdlog"
fmt="$(fetch fmtlib)"
cmake_build "$fmt" fmt -DFMT_TEST=OFF -DFMT_DOC=OFF
spdlog="$(fetch spdlog)"
cmake_build "$spdlog" spdlog -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF \
  -DSPDLOG_NO_THREAD_ID=ON -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"

echo "web deps: bullet"
bullet="$(fetch bullet)"
cmake_build "$bullet" bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
  -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBULLET2_MULTITHREADING=OFF

echo "web deps: sqlite3"
sqlite="$(fetch sqlite3)"
(cd "$sqlite" && ./configure >"$work/sqlite-configure.log" 2>&1 && make sqlite3.c >"$work/sqlite-make.log" 2>&1) || {
  tail -n 40 "$work/sqlite-make.log"
  exit 1
}
# No write-ahead log: it needs shared memory between processes, which a browser page lacks; the
# preference store's request for it then leaves the ordinary rollback journal in place.
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -c "$sqlite/sqlite3.c" -o "$work/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$sqlite/sqlite3.h" "$sqlite/sqlite3ext.h" "$prefix/include/"

echo "web deps: imgui"
imgui="$(fetch imgui)"
mkdir -p "$prefix/include/imgui"
cp "$imgui"/imgui.h "$imgui"/imconfig.h "$imgui"/imgui_internal.h "$imgui"/imstb_*.h "$prefix/include/imgui/"
for unit in imgui imgui_draw imgui_tables imgui_widgets; do
  em++ -O2 -I"$imgui" -c "$imgui/$unit.cpp" -o "$work/$unit.o"
done
emar rcs "$prefix/lib/libimgui.a" "$work"/imgui*.o

# Header-only libraries work as Debian ships them: copy their headers so that no host include folder
# is put on the browser build's include path.
cp -r /usr/include/nlohmann /usr/include/CLI "$prefix/include/"
mkdir -p "$prefix/include/stb"
cp /usr/include/stb/stb_image_write.h "$prefix/include/stb/"

rm -rf "$work"
touch "$prefix/.complete"
echo "web deps: done in $prefix"
