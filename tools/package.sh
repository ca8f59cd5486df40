#!/usr/bin/env bash
# Builds the program (the plain optimised build in build/, never the sanitizer one) and
# its Debian package, qorvane_<version>_<architecture>.deb, in that folder. Its messages
# are in Portuguese, as the program's.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
BUILD=${QOR_BUILD_DIR:-build}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/qorvane-ccache}
# paths below the source tree hashed relative to it, so another clone of the tree (CI's) finds
# what this one compiled
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_SANITIZE=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target qorvane
rm -f "$BUILD"/qorvane_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null 2>&1) || { echo "cpack falhou; rode (cd $BUILD && cpack -G DEB) para ver o motivo" >&2; exit 1; }
DEB=$(ls "$BUILD"/qorvane_*.deb)
echo "Pacote: $DEB"
echo "Para instalar neste computador ou em outro (Debian 12), como root: apt install ./$(basename "$DEB")"
