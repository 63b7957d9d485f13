#!/usr/bin/env bash
# Builds with the asan preset (address and undefined-behaviour sanitizers) and runs the whole
# test suite under them; exits with ctest's status. The player built this way leaves the GL
# driver's own leaks out of its report (platform/app/GlDriverLeaks.h).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
jobs=$(nproc)
cmake --preset asan
cmake --build build/asan -j"$jobs"
ctest --preset asan -j"$jobs"
