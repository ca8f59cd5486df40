#!/usr/bin/env bash
# The Debian package: its version grows with every commit, so that a package built after a
# commit upgrades one built before it; it carries the user's documentation and no test
# files; lintian finds no error in it.
#
# 1. The version step (packaging/versao.cmake) on a clone of the source tree before and after
#    a commit, on a shallow clone and on a `git archive` tarball, and without any history.
# 2. The package of the build (cpack), checked with dpkg-deb and lintian.
# 3. Two packages of the build stamped with the versions before and after the commit: the
#    later one installs over the earlier one, with dpkg into a scratch root and, when run as
#    root on a computer where no qorvane package is installed, with `apt install ./...deb`
#    itself (removed again at the end).
# Usage: package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SRC=$(cd "$2" && pwd)
for p in git cpack dpkg-deb lintian; do
  command -v "$p" >/dev/null || { echo "$p is missing: run tools/install-deps.sh" >&2; exit 1; }
done
S=$(mktemp -d "${TMPDIR:-/tmp}/qorvane-pacote.XXXXXX")
APT_INSTALOU=""
limpa() {
  if [ -n "$APT_INSTALOU" ]; then
    apt-get remove -y -qq -o DPkg::Lock::Timeout=600 qorvane >/dev/null 2>&1 || echo "apt remove qorvane failed" >&2
  fi
  rm -rf "$S"
}
trap limpa EXIT
falha() { echo "FAIL: $*" >&2; exit 1; }
versao() { # versao FONTE SAIDA: the version the build of that tree would get
  cmake -DFONTE="$1" -DSAIDA="$2" -P "$SRC/packaging/versao.cmake" >/dev/null
  cat "$2/versao-pacote.txt"
}
maior() { dpkg --compare-versions "$1" gt "$2" || falha "$1 does not compare higher than $2"; }
git_() { git -c user.name=Teste -c user.email=teste@exemplo.invalid "$@"; }
BASE=$(sed -n 's/.*kVersaoPrograma = "\(.*\)";/\1/p' "$SRC/runtime/UQorInstalacao.h")

# --- 1. the version step ---------------------------------------------------------------
if [ "$(git -C "$SRC" rev-parse --show-toplevel 2>/dev/null)" = "$SRC" ]; then
  git clone -q --shared "$SRC" "$S/clone"
else
  # a tree without history: a repository of its own, with what the version step reads
  mkdir -p "$S/clone/runtime" "$S/clone/packaging"
  cp "$SRC/runtime/UQorInstalacao.h" "$S/clone/runtime/"
  cp "$SRC/packaging/versao-git.txt" "$S/clone/packaging/"
  cp "$SRC/.gitattributes" "$S/clone/"
  git_ -C "$S/clone" init -q
  git_ -C "$S/clone" add -A
  git_ -C "$S/clone" commit -q -m "primeiro"
fi
V1=$(versao "$S/clone" "$S/v1")
[[ $V1 =~ ^$BASE\+git[0-9]{8}\.[0-9]{6}\.[0-9]+$ ]] || falha "version before the commit: $V1"
git_ -C "$S/clone" commit -q --allow-empty -m "mais um"
V2=$(versao "$S/clone" "$S/v2")
[[ $V2 =~ ^$BASE\+git[0-9]{8}\.[0-9]{6}\.[0-9]+$ ]] || falha "version after the commit: $V2"
maior "$V2" "$V1"
echo "before the commit: $V1; after: $V2"

# a shallow clone (as CI may make) has no count, only the commit's time, and still grows
git clone -q --depth 1 "file://$S/clone" "$S/raso"
VR=$(versao "$S/raso" "$S/vr")
[ "$VR" = "${V2%.*}" ] || falha "shallow clone: $VR, expected ${V2%.*}"
maior "$VR" "$V1"
# (one second later at least, so that the time alone tells them apart)
while [ "$(date +%s)" -le "$(git -C "$S/raso" log -1 --format=%ct)" ]; do sleep 0.2; done
git_ -C "$S/raso" commit -q --allow-empty -m "no clone raso"
maior "$(versao "$S/raso" "$S/vr2")" "$VR"

# a tarball of `git archive` knows its commit's time from packaging/versao-git.txt
mkdir "$S/tar"
git -C "$S/clone" archive HEAD | tar -x -C "$S/tar"
VT=$(versao "$S/tar" "$S/vt")
[ "$VT" = "${V2%.*}" ] || falha "tarball: $VT, expected ${V2%.*}"
# and a tree with no trace of its commit has the title bar's version alone
rm "$S/tar/packaging/versao-git.txt"
VN=$(versao "$S/tar" "$S/vn")
[ "$VN" = "$BASE" ] || falha "no history: $VN, expected $BASE"
echo "shallow clone: $VR; tarball: $VT; no history: $VN"

# --- 2. the package of the build ---------------------------------------------------------
VB=$(cat "$BUILD/versao/versao-pacote.txt")
(cd "$S" && cpack --config "$BUILD/CPackConfig.cmake" -B "$S/p0" >"$S/cpack0.log" 2>&1) \
  || { cat "$S/cpack0.log"; falha "cpack"; }
DEB=$(ls "$S"/p0/qorvane_*.deb)
[ "$(basename "$DEB")" = "qorvane_${VB}_$(dpkg --print-architecture).deb" ] || falha "package file $(basename "$DEB")"
[ "$(dpkg-deb -f "$DEB" Version)" = "$VB" ] || falha "package version $(dpkg-deb -f "$DEB" Version), expected $VB"
dpkg-deb -c "$DEB" | awk '{print $6}' | sed 's|^\./|/|' >"$S/conteudo"
for f in /usr/bin/qorvane /usr/share/qorvane/reports/UFrPrdPesagemTransp.fr3 /usr/share/doc/qorvane/copyright \
         /usr/share/doc/qorvane/changelog.Debian.gz /usr/share/doc/qorvane/README.md; do
  grep -qxF "$f" "$S/conteudo" || falha "not in the package: $f"
done
if grep -i 'exemplo\|/tests\?/' "$S/conteudo"; then falha "test files in the package"; fi
dpkg-deb --fsys-tarfile "$DEB" | tar -xO ./usr/share/doc/qorvane/changelog.Debian.gz | gzip -dc | head -1 \
  | grep -qF "qorvane ($VB)" || falha "the changelog does not name version $VB"
rc=0
lintian --fail-on error --tag-display-limit 0 "$DEB" >"$S/lintian.log" 2>&1 || rc=$?
cat "$S/lintian.log"
if grep -q '^E:' "$S/lintian.log"; then falha "lintian reports errors"; fi
[ "$rc" -eq 0 ] || falha "lintian ended with $rc"

# --- 3. a later package installs over an earlier one ---------------------------------------
for n in 1 2; do
  (cd "$S" && cpack --config "$BUILD/CPackConfig.cmake" -B "$S/p$n" -D CPACK_QOR_VERSAO_ARQUIVO="$S/v$n/versao-pacote.txt" \
     >"$S/cpack$n.log" 2>&1) || { cat "$S/cpack$n.log"; falha "cpack $n"; }
done
D1=$(ls "$S"/p1/qorvane_*.deb)
D2=$(ls "$S"/p2/qorvane_*.deb)
[ "$(dpkg-deb -f "$D1" Version)" = "$V1" ] && [ "$(dpkg-deb -f "$D2" Version)" = "$V2" ] || falha "stamped versions"

# dpkg with a database and a root of its own: the later package replaces the earlier one
A=$S/dpkg-admin R=$S/raiz
mkdir -p "$A/info" "$A/updates" "$A/triggers" "$R"
: >"$A/status"; : >"$A/available"
dpkg_() { dpkg --admindir="$A" --instdir="$R" --force-not-root --force-depends --force-script-chrootless \
               --log=/dev/null "$@"; }
dpkg_ -i "$D1" >"$S/dpkg1.log" 2>&1 || { cat "$S/dpkg1.log"; falha "dpkg -i of the earlier package"; }
dpkg_ -i "$D2" >"$S/dpkg2.log" 2>&1 || { cat "$S/dpkg2.log"; falha "dpkg -i of the later package"; }
grep -F "qorvane ($V2) over ($V1)" "$S/dpkg2.log" || { cat "$S/dpkg2.log"; falha "dpkg did not upgrade"; }
[ "$(dpkg-query --admindir="$A" -W -f='${Version}' qorvane)" = "$V2" ] || falha "dpkg: installed version"
[ -x "$R/usr/bin/qorvane" ] && [ -s "$R/usr/share/doc/qorvane/copyright" ] || falha "dpkg: files of the later package"

# and apt itself, on this computer, when that may be done here
if [ "$(id -u)" -ne 0 ]; then
  echo "apt install: not run (not root)"
elif dpkg-query -W -f='${Status}' qorvane 2>/dev/null | grep -q 'installed'; then
  echo "apt install: not run (a qorvane package is installed on this computer; it stays as it is)"
else
  export DEBIAN_FRONTEND=noninteractive
  apt_() { LC_ALL=C apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=600 "$@"; }
  APT_INSTALOU=1
  apt_ "$D1" >"$S/apt1.log" 2>&1 || { cat "$S/apt1.log"; falha "apt install of the earlier package"; }
  [ "$(dpkg-query -W -f='${Version}' qorvane)" = "$V1" ] || falha "apt: version after the first install"
  apt_ "$D2" >"$S/apt2.log" 2>&1 || { cat "$S/apt2.log"; falha "apt install of the later package"; }
  grep -E '^1 upgraded|^Unpacking qorvane' "$S/apt2.log"
  grep -q '^1 upgraded' "$S/apt2.log" || { cat "$S/apt2.log"; falha "apt did not upgrade"; }
  [ "$(dpkg-query -W -f='${Version}' qorvane)" = "$V2" ] || falha "apt: version after the second install"
  # the same version again is a no-op for apt, and --reinstall installs it again (README)
  apt_ "$D2" >"$S/apt3.log" 2>&1 || { cat "$S/apt3.log"; falha "apt install of the same package"; }
  grep -q 'already the newest version' "$S/apt3.log" || { cat "$S/apt3.log"; falha "apt: same version"; }
  apt_ --reinstall "$D2" >"$S/apt4.log" 2>&1 || { cat "$S/apt4.log"; falha "apt install --reinstall"; }
  grep -q '1 reinstalled' "$S/apt4.log" || { cat "$S/apt4.log"; falha "apt --reinstall did not reinstall"; }
  echo "apt install: $V1, then $V2 over it; --reinstall of $V2"
fi
echo "package: PASS"
