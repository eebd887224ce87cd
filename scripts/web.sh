#!/usr/bin/env bash
# The game in a browser, built to WebAssembly with emscripten.
#   scripts/web.sh [serve] [PORT]  build, then serve the page on http://127.0.0.1:PORT/isles.html (8080)
#   scripts/web.sh build           build only: build/web/isles.{html,js,wasm,data} and isles-node.js
#   scripts/web.sh test            build, then run tests/web (node and headless chromium)
#   scripts/web.sh bench           build, then print the page's figures (bench/web/page-bench.mjs)
# Installs emscripten, chromium and puppeteer-core when they are missing. The libraries the game
# links are built once from Debian's sources into a cache outside the checkout
# (${XDG_CACHE_HOME:-~/.cache}/isles-web), keyed by their versions and by scripts/web-deps.sh, so
# a fresh clone reuses them. ISLES_JOBS sets the build's parallelism (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
command="${1:-serve}"
jobs="${ISLES_JOBS:-$(nproc)}"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/isles-web"
puppeteer_version="26.3.0"
# Recast/Detour compiled to WebAssembly (the npm package @recast-navigation/wasm, MIT; the library
# itself is zlib-licensed): Debian ships that library to the desktop build only as machine code.
recast_version="0.44.0"
recast_sha256="c2587b4a67370abd0d1683c7024494b0f1f6665ef23fe339402ac75df93fee7a"

log() { echo "web: $*" >&2; }

install_packages() {
  local missing=()
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  log "installing ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
}

# emscripten's tools are node programs that load Debian's node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

install_packages emscripten dpkg-dev tcl fonts-dejavu-core

# The dependency cache: one folder per set of library versions and recipe.
versions="$(dpkg-query -W -f='${Package}=${Version}\n' emscripten libsdl2-dev libbullet-dev libsqlite3-dev \
  libimgui-dev libfmt-dev libspdlog-dev nlohmann-json3-dev libcli11-dev libstb-dev 2>/dev/null || true)"
key="$( (echo "$versions"; cat scripts/web-deps.sh) | sha256sum | cut -c1-16)"
deps="$cache/deps-$key"
if [ ! -f "$deps/.complete" ]; then
  log "building the libraries into $deps (once for these versions)"
  mkdir -p "$cache"
  ISLES_JOBS="$jobs" scripts/web-deps.sh "$deps"
fi

# The navigation module: fetched once, checked against the pinned digest, unpacked into the cache.
recast="$cache/recast-navigation-$recast_version"
recast_module="$recast/package/dist/recast-navigation.wasm-compat.js"
if [ ! -f "$recast_module" ]; then
  log "fetching @recast-navigation/wasm@$recast_version"
  rm -rf "$recast" && mkdir -p "$recast"
  if ! (cd "$recast" && npm pack --silent "@recast-navigation/wasm@$recast_version" >/dev/null); then
    rm -rf "$recast"
    log "@recast-navigation/wasm@$recast_version could not be fetched with npm; the browser build needs it"
    exit 1
  fi
  tarball="$recast/recast-navigation-wasm-$recast_version.tgz"
  if ! echo "$recast_sha256  $tarball" | sha256sum --check --status; then
    rm -rf "$recast"
    log "@recast-navigation/wasm@$recast_version does not match its pinned digest"
    exit 1
  fi
  tar -xzf "$tarball" -C "$recast"
fi

build="$root/build/web"
web_cache=(-DISLES_WEB_DEPS="$deps" -DISLES_WEB_RECAST="$recast_module")
if [ ! -f "$build/build.ninja" ]; then
  emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${web_cache[@]}" >/dev/null
else
  cmake -S . -B "$build" "${web_cache[@]}" >/dev/null
fi
cmake --build "$build" -j "$jobs" --target isles isles_page

install_browser() {
  install_packages chromium || log "chromium could not be installed"
  if [ ! -d "$cache/npm/node_modules/puppeteer-core" ]; then
    mkdir -p "$cache/npm"
    npm install --prefix "$cache/npm" --no-audit --no-fund --silent "puppeteer-core@$puppeteer_version" ||
      log "puppeteer-core could not be installed"
  fi
}

case "$command" in
  build)
    ;;
  serve)
    port="${2:-8080}"
    log "play at http://127.0.0.1:$port/isles.html (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build"
    ;;
  test)
    # The browser test needs chromium and puppeteer-core; without them it says why and is skipped.
    install_browser
    ISLES_WEB_BUILD="$build" ISLES_NATIVE="${ISLES_NATIVE:-$root/build/debug/isles}" \
      NODE_PATH="$cache/npm/node_modules" node --test tests/web/
    ;;
  bench)
    install_browser
    NODE_PATH="$cache/npm/node_modules" node bench/web/page-bench.mjs "$build" "${@:2}"
    ;;
  *)
    echo "usage: scripts/web.sh [serve [PORT] | build | test | bench [LOADS] [SECONDS]]" >&2
    exit 2
    ;;
esac
