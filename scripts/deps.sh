#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the player need, and
# only those that are missing (dpkg-dev unpacks the physics library's source package, built by
# scripts/bullet.sh). `--fuzz` adds clang and its runtimes for the libFuzzer targets;
# `--web` adds what scripts/web.sh needs (Emscripten, Chromium, tclsh for SQLite's amalgamation,
# node and npm for the browser test's driver).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  dpkg-dev libsdl2-dev libsdl2-mixer-dev
  libcurl4-openssl-dev libssl-dev
  libegl1 libegl-mesa0 libgles2 libgles-dev libgl1-mesa-dri libgl1
  libtweeny-dev libstb-dev libvorbis-dev
  libcpp-httplib-dev libavformat-dev libavcodec-dev libswscale-dev libavutil-dev openssl
  libcli11-dev
)
if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=(clang libclang-rt-dev)  # the fuzzer and sanitizer runtimes are only recommended by clang
fi
if [[ "${1:-}" == "--web" ]]; then
  packages+=(emscripten chromium tcl make dpkg-dev nodejs)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$p")
  fi
done
# The browser test installs its driver with npm, which another build of nodejs may carry itself.
if [[ "${1:-}" == "--web" ]] && ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "deps: all ${#packages[@]} packages are installed"
  exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "deps: missing ${missing[*]}; run this script as root or install sudo" >&2
  exit 1
fi

echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
