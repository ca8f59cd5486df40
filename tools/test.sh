#!/usr/bin/env bash
# Builds everything and runs every test. Installs what it needs first.
# QOR_SANITIZE=1 builds the program and the tests with AddressSanitizer and UBSan in
# their own folder (build-asan) and runs the suite there: any sanitizer report (a memory
# fault, undefined behaviour, a leak of the program's own objects) fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
SRC=$PWD
bash tools/install-deps.sh
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/qorvane-ccache}
if [ "${QOR_SANITIZE:-0}" = 1 ]; then
  BUILD=${QOR_BUILD_DIR:-build-asan}
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_SANITIZE=ON >/dev/null
  # the options reach the tests and every program they start
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0:check_initialization_order=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$SRC/tools/lsan.supp:print_suppressions=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$SRC/tools/ubsan.supp}
else
  BUILD=${QOR_BUILD_DIR:-build}
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_SANITIZE=OFF >/dev/null
fi
cmake --build "$BUILD" -j "$(nproc)"
cd "$BUILD"
ctest --output-on-failure -j "$(nproc)" "$@"
