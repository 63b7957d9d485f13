#!/usr/bin/env bash
# Builds everything with the default preset and runs the whole test suite, then builds and tests
# the starter game against the installed framework; exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
jobs=$(nproc)
cmake --preset default
cmake --build build/default -j"$jobs"
ctest --test-dir build/default --output-on-failure -j"$jobs"

# The starter game, built the way a game outside this repository is: against the installed
# framework, found with find_package(Qorva). Its tests validate its project and play its level
# headless with a short input script.
rm -rf build/qorva-install build/starter
cmake --install build/default --prefix build/qorva-install >/dev/null
cmake -S examples/starter -B build/starter -G Ninja -DCMAKE_PREFIX_PATH="$PWD/build/qorva-install"
cmake --build build/starter -j"$jobs"
ctest --test-dir build/starter --output-on-failure
