#!/usr/bin/env bash
# The browser build of the game (see docs/web.md):
#   scripts/web.sh [build]            dependencies (cached), then the `web` preset into build/web
#   scripts/web.sh deps               only the dependencies
#   scripts/web.sh serve [--bind ADDR] [--port N]   serves build/web/site on 127.0.0.1:8018
#   scripts/web.sh test               builds, then plays the game in headless Chromium
# Every dependency is a Debian source package at the version the machine's own packages have,
# built with Emscripten's toolchain into build/webdeps/prefix; a dependency already built at its
# pinned version is not built again. Set QORVA_WEB_JOBS to change the build's parallelism (3).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${QORVA_WEB_CACHE:-$root/build/webdeps}"
prefix="$cache/prefix"
jobs="${QORVA_WEB_JOBS:-3}"

# Pinned: the versions bookworm ships for the machine's own -dev packages.
sdl2_version=2.26.5+dfsg-1
sqlite_version=3.40.1-2+deb12u2
ogg_version=1.3.5-3
vorbis_version=1.3.7-1
bullet_version=3.24+dfsg-2
# The machine's libssl-dev (3.0.19-1~deb12u2) has left the archive; this is bookworm's own release.
openssl_version=3.0.17-1~deb12u2

say() { echo "web: $*" >&2; }

# Emscripten's JavaScript tools need Debian's node modules (node-acorn); a node that is not
# Debian's own does not look there by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# The Debian packages first (scripts/deps.sh installs only what is missing, as root or with sudo),
# so a fresh machine needs nothing but this script.
need_tools() {
  "$root/scripts/deps.sh" --web >&2
  local missing=()
  for tool in emcc emcmake emar cmake ninja tclsh gcc make node npm; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  if [[ ${#missing[@]} -gt 0 ]]; then
    say "missing ${missing[*]} after scripts/deps.sh --web"
    exit 1
  fi
}

source_of() { "$root/scripts/debsrc.sh" "$1" "$2" "$cache/debsrc"; }

# built NAME VERSION: true when NAME was already built at VERSION into the prefix.
built() { [[ -f "$prefix/stamps/$1-$2" ]]; }
mark_built() { mkdir -p "$prefix/stamps" && touch "$prefix/stamps/$1-$2"; }

emcmake_build() {  # emcmake_build SOURCE BUILD_DIR [CMAKE ARGS...]
  local src=$1 dir=$2
  shift 2
  # Configure checks run their test programs under node; this Emscripten's loader would try node's
  # own fetch() on a file path, so that is switched off.
  emcmake cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$dir" -j "$jobs" >&2
}

build_ogg() {
  built libogg "$ogg_version" && return
  local src
  src=$(source_of libogg "$ogg_version")
  say "building libogg $ogg_version"
  emcmake_build "$src" "$cache/build/libogg" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
  cmake --install "$cache/build/libogg" >&2
  mark_built libogg "$ogg_version"
}

build_vorbis() {
  built libvorbis "$vorbis_version" && return
  local src
  src=$(source_of libvorbis "$vorbis_version")
  say "building libvorbis $vorbis_version"
  emcmake_build "$src" "$cache/build/libvorbis" -DOGG_INCLUDE_DIR="$prefix/include" -DOGG_LIBRARY="$prefix/lib/libogg.a"
  cmake --install "$cache/build/libvorbis" >&2
  mark_built libvorbis "$vorbis_version"
}

build_sdl2() {
  built libsdl2 "$sdl2_version" && return
  local src
  src=$(source_of libsdl2 "$sdl2_version")
  say "building SDL2 $sdl2_version"
  # Without pthreads (the page is single-threaded, so needs no SharedArrayBuffer) SDL's threads are
  # left out by its own build.
  emcmake_build "$src" "$cache/build/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  cmake --install "$cache/build/libsdl2" >&2
  mark_built libsdl2 "$sdl2_version"
}

build_bullet() {
  # cmake/QorvaBullet.cmake reads the definitions its headers need; this build needs none.
  mkdir -p "$prefix"; [[ -f "$prefix/definitions.txt" ]] || : >"$prefix/definitions.txt"
  built bullet "$bullet_version" && return
  local src
  src=$(source_of bullet "$bullet_version")
  say "building Bullet $bullet_version"
  # Single precision like Debian's libbullet-dev; only the three libraries the physics links.
  emcmake_build "$src" "$cache/build/bullet" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GLUT=OFF -DINSTALL_LIBS=OFF
  mkdir -p "$prefix/lib" "$prefix/include/bullet" "$prefix/lib/pkgconfig"
  for lib in LinearMath BulletCollision BulletDynamics; do
    cp "$(find "$cache/build/bullet/src" -name "lib$lib.a" | head -1)" "$prefix/lib/"
  done
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  cat >"$prefix/lib/pkgconfig/bullet.pc" <<EOF
prefix=$prefix
Name: bullet
Description: Bullet $bullet_version built for the browser
Version: ${bullet_version%%+*}
Cflags: -I\${prefix}/include/bullet
Libs: -L\${prefix}/lib -lBulletDynamics -lBulletCollision -lLinearMath
EOF
  mark_built bullet "$bullet_version"
}

# SQLite's own build makes the one-file amalgamation with host tools (lemon, tclsh); only that
# file is compiled for the browser.
build_sqlite() {
  built sqlite3 "$sqlite_version" && return
  local src dir="$cache/build/sqlite3"
  src=$(source_of sqlite3 "$sqlite_version")
  say "building SQLite $sqlite_version"
  rm -rf "$dir" && mkdir -p "$dir"
  (cd "$dir" && "$src/configure" --disable-tcl --disable-readline >/dev/null && make -j "$jobs" sqlite3.c >&2)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=0 \
    -c "$dir/sqlite3.c" -o "$dir/sqlite3.o"
  mkdir -p "$prefix/lib" "$prefix/include"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$dir/sqlite3.o"
  cp "$dir/sqlite3.h" "$prefix/include/"
  mark_built sqlite3 "$sqlite_version"
}

# libcrypto only, for the SHA-256 the settings use; no assembly, threads, sockets or engines.
build_openssl() {
  built openssl "$openssl_version" && return
  local src dir="$cache/build/openssl"
  src=$(source_of openssl "$openssl_version")
  say "building OpenSSL's libcrypto $openssl_version"
  rm -rf "$dir" && cp -r "$src" "$dir"
  (cd "$dir" && CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-threads no-shared no-dso \
    no-engine no-sock no-afalgeng no-ui-console no-tests no-secure-memory no-async \
    --prefix="$prefix" --openssldir=/ssl -O2 >&2 && make -j "$jobs" build_generated >&2 && make -j "$jobs" libcrypto.a >&2)
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$dir/libcrypto.a" "$prefix/lib/"
  rm -rf "$prefix/include/openssl" && cp -r "$dir/include/openssl" "$prefix/include/"
  mark_built openssl "$openssl_version"
}

# The header-only libraries (and stb's implementations) come from the machine's Debian packages,
# copied into a folder of their own, so the build never sees the rest of /usr/include.
header_only() {
  local inc="$prefix/private-include"
  local want="nlohmann-json3-dev libtweeny-dev libstb-dev libcli11-dev"
  local stamp
  stamp="headers-$(dpkg-query -W -f='${Version}-' $want | tr -c 'A-Za-z0-9.+~-' _)"
  built "$stamp" "" && return
  for p in $want; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || {
      say "$p is needed (scripts/deps.sh installs it)"
      exit 1
    }
  done
  rm -rf "$inc" && mkdir -p "$inc/stb"
  cp -r /usr/include/nlohmann /usr/include/tweeny /usr/include/CLI "$inc/"
  cp /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h /usr/include/stb/stb_truetype.h "$inc/stb/"
  local dir="$cache/build/stb"
  mkdir -p "$dir" "$prefix/lib/pkgconfig"
  cat >"$dir/stb.c" <<'EOF'
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_image.h"
#include "stb_image_write.h"
#include "stb_truetype.h"
EOF
  emcc -O2 -I"$inc/stb" -c "$dir/stb.c" -o "$dir/stb.o"
  rm -f "$prefix/lib/libstb.a"
  emar rcs "$prefix/lib/libstb.a" "$dir/stb.o"
  cat >"$prefix/lib/pkgconfig/stb.pc" <<EOF
prefix=$prefix
Name: stb
Description: stb image, image writing and TrueType, from the machine's libstb-dev
Version: 0
Cflags: -I\${prefix}/private-include/stb
Libs: -L\${prefix}/lib -lstb
EOF
  mark_built "$stamp" ""
}

deps() {
  need_tools
  build_ogg
  build_vorbis
  build_sdl2
  build_bullet
  build_sqlite
  build_openssl
  header_only
}

build() {
  deps
  say "building the game"
  (cd "$root" && QORVA_WEB_PREFIX="$prefix" emcmake cmake --preset web >&2)
  cmake --build "$root/build/web" -j "$jobs" --target qorva_web_site >&2
  say "built $root/build/web/site"
}

serve() {
  local bind=127.0.0.1 port=8018
  while [[ $# -gt 0 ]]; do
    case "$1" in
      --bind) bind=${2:?--bind needs an address}; shift 2 ;;
      --port) port=${2:?--port needs a number}; shift 2 ;;
      *) say "serve takes --bind ADDR and --port N, not $1"; exit 2 ;;
    esac
  done
  [[ -f "$root/build/web/site/index.html" ]] || build
  if [[ "$bind" != 127.0.0.1 && "$bind" != localhost ]]; then
    say "serving on $bind: every machine that reaches this address can load the game"
  fi
  say "open http://$bind:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind "$bind" --directory "$root/build/web/site"
}

test_in_browser() {
  build
  command -v chromium >/dev/null 2>&1 || { say "chromium is needed: scripts/deps.sh --web installs it"; exit 1; }
  local web="$root/web"
  if [[ ! -d "$web/node_modules/puppeteer-core" ]]; then
    say "installing puppeteer-core from package-lock.json"
    # puppeteer-core never downloads a browser; the test drives Debian's Chromium.
    (cd "$web" && npm ci --no-audit --no-fund >&2)
  fi
  # The native capture the browser's menu is compared with.
  local native="$root/build/default/apps/qorva/qorva"
  if [[ ! -x "$native" ]]; then
    say "building the native runner for the reference capture"
    (cd "$root" && cmake --preset default >&2 && cmake --build build/default -j "$jobs" --target qorva >&2)
  fi
  node "$web/test/play.mjs" --site "$root/build/web/site" --native "$native" --project "$root/assets" \
    --out "$root/build/web/test"
}

command=${1:-build}
[[ $# -gt 0 ]] && shift
case "$command" in
  deps) deps ;;
  build) build ;;
  serve) serve "$@" ;;
  test) test_in_browser ;;
  *) say "commands: build, deps, serve [--bind ADDR] [--port N], test"; exit 2 ;;
esac
