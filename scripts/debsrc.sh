#!/usr/bin/env bash
# Fetches and unpacks a Debian source package into a cache folder, pinned to a version:
#   scripts/debsrc.sh PACKAGE VERSION [CACHE_DIR]
# prints the unpacked source folder on stdout. The source comes from the same archives and suites
# as the machine's own binary packages, read through a private apt configuration kept under
# CACHE_DIR/apt, so the machine's sources and lists are never changed. A package already unpacked
# at that version is not fetched again.
set -euo pipefail

package=${1:?usage: debsrc.sh PACKAGE VERSION [CACHE_DIR]}
version=${2:?usage: debsrc.sh PACKAGE VERSION [CACHE_DIR]}
root_dir="$(cd "$(dirname "$0")/.." && pwd)"
cache=${3:-${QORVA_DEBSRC_CACHE:-$root_dir/build/debsrc}}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)

upstream=${version#*:}
upstream=${upstream%-*}
unpacked="$cache/src/$package-$upstream"
stamp="$unpacked/.qorva-debsrc-$version"
if [[ -f "$stamp" ]]; then
  echo "$unpacked"
  exit 0
fi

for tool in apt-get dpkg-source; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "debsrc: $tool is needed (Debian's apt and dpkg-dev)" >&2
    exit 1
  fi
done

apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d"

# Mirror every deb entry of the machine's own sources as a deb-src entry of our own.
sources="$apt_dir/sources.list.d/qorva.sources"
tmp_sources="$sources.tmp"
: >"$tmp_sources"
shopt -s nullglob
for file in /etc/apt/sources.list.d/*.sources; do
  awk 'BEGIN { RS=""; ORS="\n\n" }
       /(^|\n)Types:[^\n]*deb([ \t]|$|\n)/ {
         gsub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file" >>"$tmp_sources"
done
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [[ -f "$file" ]] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >>"$apt_dir/sources.list.d/qorva.list.tmp"
done
shopt -u nullglob
mv "$tmp_sources" "$sources"
if [[ -f "$apt_dir/sources.list.d/qorva.list.tmp" ]]; then
  mv "$apt_dir/sources.list.d/qorva.list.tmp" "$apt_dir/sources.list.d/qorva.list"
fi

apt_options=(
  -o "Dir::Etc::SourceList=/dev/null"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir"
  -o "Dir::Cache::Archives=$apt_dir/archives"
  -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=$(id -un)"
)

if ! apt-get "${apt_options[@]}" source --print-uris "$package=$version" >/dev/null 2>&1; then
  echo "debsrc: reading the source lists" >&2
  apt-get "${apt_options[@]}" -q update >&2
fi

work="$cache/fetch-$package"
rm -rf "$work"
mkdir -p "$work" "$cache/src"
(cd "$work" && apt-get "${apt_options[@]}" -q source "$package=$version" >&2)

found=("$work/$package-$upstream")
if [[ ! -d "${found[0]}" ]]; then
  echo "debsrc: $package $version did not unpack to $package-$upstream" >&2
  exit 1
fi
rm -rf "$unpacked"
mv "${found[0]}" "$unpacked"
rm -rf "$work"
touch "$stamp"
echo "$unpacked"
