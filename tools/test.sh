#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UBSan and runs every test there; any
# sanitizer report (a memory fault, undefined behaviour, a leak of the program's own
# objects) fails its test. Installs what it needs first. The program's own build
# (tools/run.sh) and the benchmarks stay in the plain optimised folder "build".
set -euo pipefail
cd "$(dirname "$0")/.."
SRC=$PWD
bash tools/install-deps.sh
BUILD=${QOR_BUILD_DIR:-build-asan}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/qorvane-ccache}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_SANITIZE=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
# the options reach the tests and every program they start
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0:strict_string_checks=0:check_initialization_order=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$SRC/tools/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$SRC/tools/ubsan.supp}
cd "$BUILD"
ctest --output-on-failure -j "$(nproc)" "$@"
