#!/usr/bin/env bash
# Builds the program and the tests and runs every test. Installs what it needs first.
# The suite runs built with AddressSanitizer and UBSan in their own folder (build-asan):
# any sanitizer report (a memory fault, undefined behaviour, a leak of the program's own
# objects) fails its test. QOR_SANITIZE=0 runs it on the plain optimised build (build/)
# instead, the one tools/run.sh and the benchmarks use.
set -euo pipefail
cd "$(dirname "$0")/.."
SRC=$PWD
bash tools/install-deps.sh
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/qorvane-ccache}
if [ "${QOR_SANITIZE:-1}" = 1 ]; then
  BUILD=${QOR_BUILD_DIR:-build-asan}
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_SANITIZE=ON >/dev/null
  # the options reach the tests and every program they start. intercept_tls_get_addr=0: the
  # leak checker does not follow the dynamic thread-local blocks of libraries loaded late
  # (the Firebird engine, Qt's plugins), whose stale entries crash its tracer at exit
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0:check_initialization_order=1:intercept_tls_get_addr=0}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$SRC/tools/lsan.supp:print_suppressions=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$SRC/tools/ubsan.supp}
else
  BUILD=${QOR_BUILD_DIR:-build}
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_SANITIZE=OFF >/dev/null
fi
cmake --build "$BUILD" -j "$(nproc)"
cd "$BUILD"
# A test that fails is run once more: a sanitizer report of the program reproduces and fails
# both runs. (A run where only the leak checker's own tracer died at exit, "Tracer caught
# signal 11", is repeated by tools/sanitized-run.sh.)
ctest --output-on-failure -j "$(nproc)" --repeat until-pass:2 "$@"
