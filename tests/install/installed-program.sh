#!/usr/bin/env bash
# The program as installed: `cmake --install` into a scratch root (the files the Debian
# package carries), then, with the source tree and the build folder hidden (a private
# mount namespace lays an empty folder over them), the installed program shows its
# version, lists the report templates it finds and creates a database in a data folder
# that does not exist yet. Nothing may come from the source tree.
# Usage: installed-program.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SRC=$(cd "$2" && pwd)
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/qorvane-instalado.XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT
ROOT=$SCRATCH/raiz

DESTDIR=$ROOT cmake --install "$BUILD" --prefix /usr >/dev/null
for f in usr/bin/qorvane usr/share/qorvane/reports/UFrPrdPesagemTransp.fr3 usr/share/qorvane/schema/010_system.sql \
         usr/share/applications/qorvane.desktop usr/share/icons/hicolor/scalable/apps/qorvane.svg; do
  [ -e "$ROOT/$f" ] || { echo "not installed: /$f" >&2; exit 1; }
done
grep -qx 'Exec=qorvane' "$ROOT/usr/share/applications/qorvane.desktop"
grep -qx 'Categories=Office;' "$ROOT/usr/share/applications/qorvane.desktop"

# the sanitizer build reads its suppression files from the source tree: copies go along
for v in LSAN_OPTIONS UBSAN_OPTIONS; do
  if [ -n "${!v:-}" ]; then
    mkdir -p "$SCRATCH/supp"
    cp "$SRC"/tools/*.supp "$SCRATCH/supp/"
    export "$v=${!v//$SRC\/tools/$SCRATCH/supp}"
  fi
done

# Everything below runs in a mount namespace of its own where both folders are empty.
cat >"$SCRATCH/instalado.sh" <<'INNER'
set -euo pipefail
SCRATCH=$1; shift
cd "$SCRATCH"
for d in "$@"; do
  mount -t tmpfs -o size=1m,mode=0755 tmpfs "$d"
done
for d in "$@"; do
  [ -z "$(ls -A "$d")" ] || { echo "$d is still visible" >&2; exit 1; }
done
Q=$SCRATCH/raiz/usr/bin/qorvane
export XDG_DATA_HOME=$SCRATCH/xdg XDG_CONFIG_HOME=$SCRATCH/config QORVANE_HOME=$SCRATCH/casa/dados
unset FIREBIRD FIREBIRD_LOCK DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

"$Q" --version
"$Q" --list-reports
"$Q" --create-database "$SCRATCH/casa/dados/qorvane.fdb" --admin-password teste
INNER

hide=("$SRC")
case $BUILD/ in "$SRC"/*) ;; *) hide+=("$BUILD") ;; esac
if [ "$(id -u)" -eq 0 ]; then
  ns=(unshare --mount --propagation private)
else
  ns=(unshare --user --map-root-user --mount --propagation private)
fi
if ! "${ns[@]}" mount -t tmpfs -o size=1m tmpfs "$SRC" 2>/dev/null; then
  echo "no mount namespace here (${ns[*]}): the source tree cannot be hidden; test skipped" >&2
  exit 77
fi
out=$("${ns[@]}" bash "$SCRATCH/instalado.sh" "$SCRATCH" "${hide[@]}" 2>&1) || { echo "$out"; exit 1; }
echo "$out"

expect() { grep -qxF -- "$1" <<<"$out" || { echo "missing line: $1" >&2; exit 1; }; }
expect "Qorvane $(cat "$BUILD/versao/versao-pacote.txt")"
expect "Modelos de relatório em $ROOT/usr/share/qorvane/reports:"
expect "  UFrPrdPesagemTransp.fr3"
expect "Banco de dados criado: $SCRATCH/casa/dados/qorvane.fdb"
expect "Configuração gravada: $SCRATCH/casa/dados/DefBD.qor"
grep -q '^Senha do primeiro usuário' <<<"$out" && { echo "a password was generated though one was given" >&2; exit 1; }
[ -s "$SCRATCH/casa/dados/qorvane.fdb" ] && [ -s "$SCRATCH/casa/dados/DefBD.qor" ]
if grep -qF -- "$SRC" <<<"$out"; then
  echo "the installed program named the source tree" >&2
  exit 1
fi
echo "installed program: PASS"
