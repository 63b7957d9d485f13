#!/usr/bin/env bash
# Times a clean build of the default preset and the whole test run on a fixed set of cores, the
# way a small CI machine sees it:
#   scripts/build-time.sh [--source DIR] [--cores LIST] [--jobs N] [--deps cold|warm|keep]
#                         [--deps-from DIR] [-- EXTRA CMAKE ARGUMENTS]
# --source DIR     the checkout to build (default: this one); its build/default is removed first
# --cores LIST     taskset's core list (default 0,1); --jobs N defaults to the number of cores
# --deps cold      also remove build/deps, so the cached physics library is built anew
# --deps warm      copy the cache in from --deps-from DIR (a build/deps of another checkout)
# --deps keep      leave build/deps as it is (default)
# Prints the load before and after, the configure, build and test times in seconds, the build's
# processor time and the test summary; the logs stay in build/build-time/.
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
cores=0,1
jobs=""
deps=keep
deps_from=""
extra=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --source) source_dir="$(cd "$2" && pwd)"; shift 2 ;;
    --cores) cores="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --deps) deps="$2"; shift 2 ;;
    --deps-from) deps_from="$(cd "$2" && pwd)"; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    *) echo "build-time: unknown option $1" >&2; exit 2 ;;
  esac
done
if [[ -z "$jobs" ]]; then jobs=$(taskset -c "$cores" nproc); fi
case "$deps" in
  cold|keep) ;;
  warm) [[ -n "$deps_from" ]] || { echo "build-time: --deps warm needs --deps-from DIR" >&2; exit 2; } ;;
  *) echo "build-time: --deps is cold, warm or keep" >&2; exit 2 ;;
esac

cd "$source_dir"
logs="$source_dir/build/build-time"
rm -rf build/default
mkdir -p "$logs"
if [[ "$deps" == cold ]]; then rm -rf build/deps; fi
if [[ "$deps" == warm ]]; then rm -rf build/deps && cp -a "$deps_from" build/deps; fi

# nproc inside taskset sees only the given cores, so a recipe that sizes its jobs by it agrees.
run() { taskset -c "$cores" env CMAKE_BUILD_PARALLEL_LEVEL="$jobs" "$@"; }

echo "build-time: $source_dir at $(git rev-parse --short HEAD), cores $cores, $jobs jobs, deps $deps"
echo "build-time: load before: $(uptime)"
t0=$(date +%s.%N)
run cmake --preset default "${extra[@]}" >"$logs/configure.log" 2>&1
t1=$(date +%s.%N)
# The processor time as well as the wall time: on a shared machine it moves less with the load.
/usr/bin/time -o "$logs/build.cpu" -f '%U %S' taskset -c "$cores" cmake --build build/default -j"$jobs" \
  >"$logs/build.log" 2>&1
t2=$(date +%s.%N)
status=0
run ctest --test-dir build/default -j"$jobs" >"$logs/test.log" 2>&1 || status=$?
t3=$(date +%s.%N)
echo "build-time: load after: $(uptime)"
printf 'build-time: configure %.0f s, build %.0f s, tests %.0f s, total %.0f s\n' \
  "$(echo "$t1 - $t0" | bc)" "$(echo "$t2 - $t1" | bc)" "$(echo "$t3 - $t2" | bc)" "$(echo "$t3 - $t0" | bc)"
read -r user sys <"$logs/build.cpu"
printf 'build-time: build processor time %.0f s (user %.0f, system %.0f)\n' "$(echo "$user + $sys" | bc)" "$user" "$sys"
grep -E 'tests passed|tests failed' "$logs/test.log" || true
exit "$status"
