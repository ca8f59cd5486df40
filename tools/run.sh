#!/usr/bin/env bash
# Builds the program and starts it on an embedded database, created on first run.
#
# The data folder (DefBD.qor, the database file, the report templates link) is
# $QORVANE_HOME, by default ~/.local/share/qorvane/data. On first run it creates
# the database with a first user "adm" whose generated password is printed once.
# Without a display (no DISPLAY or WAYLAND_DISPLAY) the program runs under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
SRC=$PWD
bash tools/install-deps.sh
BUILD=${QOR_BUILD_DIR:-build}
case $BUILD in /*) ;; *) BUILD=$SRC/$BUILD ;; esac
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/qorvane-ccache}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target qorvane
QORVANE=$BUILD/shell/qorvane

export QORVANE_HOME=${QORVANE_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/qorvane/data}
umask 077
mkdir -p "$QORVANE_HOME"
DB=$QORVANE_HOME/qorvane.fdb

if [ ! -e "$QORVANE_HOME/DefBD.qor" ]; then
  if [ ! -e "$DB" ]; then
    echo "First run: creating the database in $QORVANE_HOME"
    "$QORVANE" --create-database "$DB"
    echo
    echo "First login: user \"adm\" with the password printed above (it is shown only this once)."
    echo
  else
    # the file is there but its settings are gone: point a new DefBD.qor at it
    # (the embedded engine does not check the database password)
    head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n' | cut -c1-24 | "$QORVANE" --write-defbd "$DB"
  fi
fi
# the report folder of a new database is "reports", beside DefBD.qor
[ -e "$QORVANE_HOME/reports" ] || ln -s "$SRC/reports" "$QORVANE_HOME/reports"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running under Xvfb (xvfb-run); nothing will be visible on this terminal." >&2
  echo "To see the program, run this script from a desktop session or with ssh -X." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$QORVANE" "$@"
fi
exec "$QORVANE" "$@"
