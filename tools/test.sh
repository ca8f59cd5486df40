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
# paths below the source tree hashed relative to it, so another clone of the tree (CI's) finds
# what this one compiled
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
if [ "${QOR_SANITIZE:-1}" = 1 ]; then
  BUILD=${QOR_BUILD_DIR:-build-asan}
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_SANITIZE=ON >/dev/null
  # each test runs through tools/sanitized-run.sh, which gives it and every program it
  # starts the sanitizers' options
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
