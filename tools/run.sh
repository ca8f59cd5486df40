#!/usr/bin/env bash
# Builds the program and starts it on an embedded database, created on first run.
#
# The data folder (DefBD.qor, the database file) is $QORVANE_HOME, by default
# ~/.local/share/qorvane/data, the program's own default. The program finds the report
# templates of the source tree by itself. Its messages are in Portuguese, as the program's. On first run it creates
# the database with a first user "adm" whose generated password is printed once.
# Without a display (no DISPLAY or WAYLAND_DISPLAY) the program runs under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
SRC=$PWD
bash tools/install-deps.sh
BUILD=${QOR_BUILD_DIR:-build}
case $BUILD in /*) ;; *) BUILD=$SRC/$BUILD ;; esac
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/qorvane-ccache}
# paths below the source tree hashed relative to it, so another clone of the tree (CI's) finds
# what this one compiled
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target qorvane
QORVANE=$BUILD/shell/qorvane

export QORVANE_HOME=${QORVANE_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/qorvane/data}
umask 077
mkdir -p "$QORVANE_HOME"
DB=$QORVANE_HOME/qorvane.fdb

if [ ! -e "$QORVANE_HOME/DefBD.qor" ]; then
  if [ ! -e "$DB" ]; then
    echo "Primeira execução: criando o banco de dados em $QORVANE_HOME"
    "$QORVANE" --create-database "$DB"
    echo
    echo "Primeiro acesso: usuário \"adm\" com a senha mostrada acima (ela só é mostrada desta vez)."
    echo
  else
    # the file is there but its settings are gone: point a new DefBD.qor at it
    # (the embedded engine does not check the database password)
    head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n' | cut -c1-24 | "$QORVANE" --write-defbd "$DB"
  fi
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Sem tela: o programa roda no Xvfb (xvfb-run); nada aparece neste terminal." >&2
  echo "Para ver o programa, rode este script numa sessão gráfica ou com ssh -X." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$QORVANE" "$@"
fi
exec "$QORVANE" "$@"
