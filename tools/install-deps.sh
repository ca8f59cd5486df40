#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the program.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build ccache pkg-config dpkg-dev file
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libgl-dev libx11-dev
  qt6-translations-l10n galculator
  firebird3.0-server-core firebird3.0-server firebird3.0-utils firebird-dev libfbclient2
  libsodium-dev libzint-dev libcurl4-openssl-dev
  socat poppler-utils xvfb xauth fonts-dejavu-core
  git lintian
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  # the server package would start a system service we do not use; keep it from starting
  if [ ! -e /usr/sbin/policy-rc.d ]; then
    printf '#!/bin/sh\nexit 101\n' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null
    $SUDO chmod +x /usr/sbin/policy-rc.d
    trap '$SUDO rm -f /usr/sbin/policy-rc.d' EXIT
  fi
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  # firebird3.0-server is there for its server program (tools/firebird-server.sh runs it as an
  # ordinary process on the loopback); its system service stays disabled unless an administrator
  # enables it (see the README)
  if printf '%s\n' "${missing[@]}" | grep -qx firebird3.0-server; then
    $SUDO update-rc.d firebird3.0 disable >/dev/null 2>&1 || true
    $SUDO deb-systemd-helper disable firebird3.0.service >/dev/null 2>&1 || true
  fi
fi
