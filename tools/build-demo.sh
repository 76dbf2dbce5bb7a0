#!/usr/bin/env bash
# Builds the programs the demo runs, in build/demo: optimised, and linked with link-time
# optimisation so that two different definitions of one name in a program fail the build. The
# demo command and the test command both build through here, so the binary the demo opens is the
# one the tests checked.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

cmake -S . -B build/demo -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHORALIS_TESTS=OFF -DHORALIS_LTO=ON >/dev/null
cmake --build build/demo -j "$(nproc)" --target horalis horalisctl fonts_dat
