#!/usr/bin/env bash
# Builds the physics library from Debian's source package, with its own thread support, and
# installs it into a cache folder that every preset shares:
#   scripts/bullet.sh [--toolchain FILE] [--cache DIR] [--arch FLAGS] [--simd]
# prints the installed prefix on stdout (the build's log goes to stderr). The prefix is named after
# the version and a hash of everything that changes the binaries (version, flags, compiler,
# toolchain, this recipe), so a changed one builds anew and an unchanged one is reused at once.
#
# --toolchain FILE  a CMake toolchain file (a cross or WebAssembly build); no -march then
# --arch FLAGS      the target's vector instructions; default -march=x86-64-v2 on x86-64 (SSE4.2,
#                   every x86-64 CPU since about 2009, and no FMA, so the rounding stays that of
#                   plain multiply and add), nothing elsewhere (AArch64 always has NEON)
# --simd            the library's SSE paths, on x86-64 without a toolchain (ignored elsewhere):
#                   its headers switch them on only on Apple and Windows systems, so the build
#                   defines BT_USE_SSE, BT_USE_SIMD_VECTOR3 and BT_USE_SSE_IN_API itself, with the
#                   intrinsics header those paths need, and hands the same definitions to code that
#                   includes the installed headers (definitions.txt; btScalar.h includes the
#                   intrinsics). Off by default: it changes the motion (see docs/physics.md)
# --cache DIR       default $QORVA_DEPS_CACHE or build/deps
# Jobs: $CMAKE_BUILD_PARALLEL_LEVEL, else nproc.
set -euo pipefail

root_dir="$(cd "$(dirname "$0")/.." && pwd)"
package=bullet
version=3.24+dfsg-2
short_version=3.24
# Raise when the recipe below changes what is built.
recipe=1

toolchain=""
cache="${QORVA_DEPS_CACHE:-$root_dir/build/deps}"
arch=unset
simd=off
while [[ $# -gt 0 ]]; do
  case "$1" in
    --toolchain) toolchain="$2"; shift 2 ;;
    --cache) cache="$2"; shift 2 ;;
    --arch) arch="$2"; shift 2 ;;
    --simd) simd=on; shift ;;
    *) echo "bullet: unknown option $1" >&2; exit 2 ;;
  esac
done
if [[ "$arch" == unset ]]; then
  arch=""
  if [[ -z "$toolchain" && "$(uname -m)" == x86_64 ]]; then arch="-march=x86-64-v2"; fi
fi
if [[ -n "$toolchain" || "$(uname -m)" != x86_64 ]]; then simd=off; fi
simd_defines=()
simd_flags=""
if [[ "$simd" == on ]]; then
  simd_defines=(BT_USE_SSE BT_USE_SIMD_VECTOR3 BT_USE_SSE_IN_API)
  simd_flags="$(printf -- '-D%s ' "${simd_defines[@]}")-include x86intrin.h"
fi
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)

toolchain_id="none"
compiler_id="$(c++ --version 2>/dev/null | head -n1 || echo unknown)"
if [[ -n "$toolchain" ]]; then
  toolchain=$(cd "$(dirname "$toolchain")" && pwd)/$(basename "$toolchain")
  toolchain_id="$toolchain $(sha256sum "$toolchain" | cut -c1-16)"
  compiler_id="from the toolchain"
fi
# The SSE flags join the hash only when on, so a build without them keeps its cached prefix.
hash=$(printf '%s\n' "$version" "$recipe" "$arch" ${simd_flags:+"$simd_flags"} "$toolchain_id" "$compiler_id" |
  sha256sum | cut -c1-12)
prefix="$cache/$package-$short_version-$hash"
if [[ -f "$prefix/.complete" ]]; then
  echo "$prefix"
  exit 0
fi

# Two presets configured at once build it once.
exec 9>"$cache/$package.lock"
flock 9
if [[ -f "$prefix/.complete" ]]; then
  echo "$prefix"
  exit 0
fi

source_dir=$(bash "$root_dir/scripts/debsrc.sh" "$package" "$version" "$cache/debsrc")
build_dir="$prefix.build"
rm -rf "$prefix" "$build_dir"
echo "bullet: building $package $version ($arch $simd_flags${toolchain:+ with $toolchain}) into $prefix" >&2
start=$(date +%s)

generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
toolchain_args=()
if [[ -n "$toolchain" ]]; then toolchain_args=(-DCMAKE_TOOLCHAIN_FILE="$toolchain"); fi

# Only the three libraries the engine links; no demos, extras, tests or Python.
cmake -S "$source_dir" -B "$build_dir" "${generator[@]}" "${toolchain_args[@]}" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$arch $simd_flags" -DCMAKE_C_FLAGS="$arch" \
  -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DBULLET2_MULTITHREADING=ON \
  -DUSE_DOUBLE_PRECISION=OFF \
  -DBUILD_SHARED_LIBS=OFF \
  -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_PYBULLET=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DENABLE_VHACD=OFF \
  -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF >&2
libraries=(LinearMath BulletCollision BulletDynamics)
cmake --build "$build_dir" --target "${libraries[@]}" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >&2
for lib in "${libraries[@]}"; do
  cmake -DCMAKE_INSTALL_PREFIX="$prefix" -P "$build_dir/src/$lib/cmake_install.cmake" >/dev/null
done
install -m 644 "$source_dir/src/btBulletCollisionCommon.h" "$source_dir/src/btBulletDynamicsCommon.h" \
  "$prefix/include/bullet/"
rm -rf "$build_dir"
# What code that includes the headers must define to see the library as it was built.
printf 'BT_THREADSAFE=1\n' >"$prefix/definitions.txt"
if [[ "$simd" == on ]]; then
  printf '%s\n' "${simd_defines[@]}" >>"$prefix/definitions.txt"
  scalar="$prefix/include/bullet/LinearMath/btScalar.h"
  { printf '// scripts/bullet.sh: built with the SSE paths on (definitions.txt), which need the intrinsics.\n'
    printf '#include <x86intrin.h>\n'
    cat "$scalar"; } >"$scalar.new"
  mv "$scalar.new" "$scalar"
fi
touch "$prefix/.complete"
echo "bullet: built in $(($(date +%s) - start)) s" >&2
echo "$prefix"
