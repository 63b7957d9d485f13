#!/usr/bin/env bash
# Builds everything with the default preset and runs the whole test suite;
# exits with ctest's status.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
jobs=$(nproc)
cmake --preset default
cmake --build build/default -j"$jobs"
ctest --test-dir build/default --output-on-failure -j"$jobs"
