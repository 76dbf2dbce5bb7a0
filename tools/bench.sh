#!/usr/bin/env bash
# Builds and runs the benchmarks against the private test server (started if needed).
#   tools/bench.sh [EMPLOYEES [DAYS [LINES]]]      (defaults 50, 31 and 100000)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash tools/install-deps.sh
source tools/db-test-env.sh
# An optimised build: the figures are about the statements and the server, not debug code.
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DHORALIS_TESTS=OFF >/dev/null
cmake --build build/bench -j "$(nproc)" --target attendance_listing_bench punch_import_bench
build/bench/bench/attendance_listing_bench "${1:-50}" "${2:-31}"
build/bench/bench/punch_import_bench "${3:-100000}"
