#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a normal build, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, the demo's own build (link-time optimised:
# two definitions of one name fail it) with every menu opened on its binary, and a short run of
# each fuzz target.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash tools/install-deps.sh
# Starts (or reuses) the private test server and exports HORALIS_TEST_DB_*.
source tools/db-test-env.sh

jobs=$(nproc)
# The compiler cache, when installed, finds the objects of another clone of the project too.
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true

run_suite() {  # build folder, extra cmake options...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHORALIS_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

echo "== Pruebas =="
run_suite build/test
echo "== Paquete Debian: lintian, instalación, programas instalados, purga =="
bash tools/package-test.sh
echo "== Pruebas con AddressSanitizer y UndefinedBehaviorSanitizer =="
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_suite build/asan -DHORALIS_SANITIZE=ON

echo "== Programa de la demostración: enlace optimizado y todos sus menús =="
bash tools/build-demo.sh
bash tests/e2e/menus.sh "$root/build/demo/app/horalis" "$root"

if [ -f fuzz/run.sh ]; then
  echo "== Fuzzing =="
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DHORALIS_FUZZ=ON -DHORALIS_TESTS=OFF \
    -DHORALIS_FUZZ_ONLY=ON >/dev/null
  cmake --build build/fuzz -j "$jobs"
  bash fuzz/run.sh build/fuzz "${HORALIS_FUZZ_SECONDS:-15}"
fi
echo "Todas las pruebas pasaron."
