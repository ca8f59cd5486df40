#!/usr/bin/env bash
# A Firebird 3 server of our own, for tests and for trying the program on a server:
#
#   tools/firebird-server.sh start  DIR [PORT]   # PORT omitted: the first free one from 3051 on
#   tools/firebird-server.sh stop   DIR
#   tools/firebird-server.sh status DIR
#
# (its messages are in Portuguese, as the program's)
#
# It runs the server program of the Debian package firebird3.0-server as an ordinary
# process (as the user "firebird" when started by root), listening on 127.0.0.1 only,
# with everything in DIR: root/ (its firebird.conf and security database), data/ (the
# only folder whose databases it opens), lock/, tmp/, server.log, server.pid and
# server.env. server.env (readable by its owner only) holds the port, the user that
# owns the databases (not SYSDBA) with its generated password, and SYSDBA's generated
# password:
#   FB_PORT=3051 FB_USER=qorvane FB_PASSWORD=... FB_SYSDBA_PASSWORD=...
# A second start on a DIR made before keeps its users and passwords. Stop ends the
# server by its process number.
set -euo pipefail

usage() { echo "uso: $0 start|stop|status PASTA [PORTA]" >&2; exit 2; }
[ $# -ge 2 ] || usage
CMD=$1
DIR=$2
PORT=${3:-}
mkdir -p "$DIR"
DIR=$(cd "$DIR" && pwd)
PIDFILE=$DIR/server.pid
ENVFILE=$DIR/server.env
SERVER=${FB_SERVER_PROGRAM:-/usr/sbin/firebird}

running_pid() {
  [ -s "$PIDFILE" ] || return 1
  local pid
  pid=$(cat "$PIDFILE")
  # the number must still be our server (not a process that took the number over)
  [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q "^$SERVER" || return 1
  echo "$pid"
}

fb_libdir() {
  local d
  for d in /usr/lib/x86_64-linux-gnu/firebird/3.0 /usr/lib/aarch64-linux-gnu/firebird/3.0 /usr/lib/firebird/3.0; do
    [ -d "$d/plugins" ] && { echo "$d"; return 0; }
  done
  echo "Bibliotecas do Firebird 3 não encontradas (instale firebird3.0-server)" >&2
  return 1
}

port_taken() { ss -Hltn "sport = :$1" 2>/dev/null | grep -q .; }

gen_password() { head -c 18 /dev/urandom | base64 | tr -d '/+=' | cut -c1-20; }

status() {
  local pid
  if pid=$(running_pid); then
    # shellcheck disable=SC1090
    . "$ENVFILE"
    echo "em execução: processo $pid, porta $FB_PORT"
    return 0
  fi
  echo "parado"
  return 3
}

stop() {
  local pid n
  pid=$(running_pid) || { rm -f "$PIDFILE"; echo "parado"; return 0; }
  kill -TERM "$pid"
  # up to 30 s to end on its own (a busy machine), then by force
  for n in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid" 2>/dev/null || true
  fi
  rm -f "$PIDFILE"
  echo "parado"
}

start() {
  local pid
  if pid=$(running_pid); then
    echo "já em execução: processo $pid" >&2
    return 0
  fi
  [ -x "$SERVER" ] || { echo "$SERVER não encontrado (instale firebird3.0-server)" >&2; return 1; }
  local lib
  lib=$(fb_libdir)

  # who runs the server: never root
  local as=() owner
  owner=$(id -un)
  if [ "$(id -u)" -eq 0 ]; then
    id firebird >/dev/null 2>&1 || { echo "usuário firebird não encontrado (instale firebird3.0-server)" >&2; return 1; }
    owner=firebird
    as=(setpriv --reuid=firebird --regid=firebird --init-groups --inh-caps=-all)
    if ! "${as[@]}" test -x "$DIR"; then
      echo "o usuário firebird não alcança $DIR: escolha uma pasta que ele alcance (em /tmp, por exemplo)" >&2
      return 1
    fi
  fi

  umask 077
  mkdir -p "$DIR/root/intl" "$DIR/data" "$DIR/lock" "$DIR/tmp"
  # the character-set library must be a real copy (through a link ISO8859_1 goes missing)
  cp -f "$lib/intl/libfbintl.so" "$lib/intl/fbintl.conf" "$DIR/root/intl/"
  cp -f "$lib/firebird.msg" "$DIR/root/"
  ln -sfn "$lib/plugins" "$DIR/root/plugins"

  local FB_PORT FB_USER FB_PASSWORD FB_SYSDBA_PASSWORD
  if [ -s "$ENVFILE" ]; then
    # shellcheck disable=SC1090
    . "$ENVFILE"
  fi
  FB_USER=${FB_USER:-qorvane}
  if [ -n "$PORT" ]; then
    FB_PORT=$PORT
  elif [ -z "${FB_PORT:-}" ] || port_taken "$FB_PORT"; then
    FB_PORT=3051
    while port_taken "$FB_PORT"; do FB_PORT=$((FB_PORT + 1)); done
  fi
  if port_taken "$FB_PORT"; then
    echo "a porta $FB_PORT está em uso" >&2
    return 1
  fi

  cat >"$DIR/root/firebird.conf" <<EOF
# written by firebird-server.sh
ServerMode = Super
RemoteServicePort = $FB_PORT
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $DIR/root/security3.fdb
DatabaseAccess = Restrict $DIR/data
ExternalFileAccess = None
UdfAccess = None
TempDirectories = $DIR/tmp
EOF

  if [ "$(id -u)" -eq 0 ]; then
    # the server writes the databases, its log and its locks; the folder's owner (root)
    # reaches them as root does
    chown -R firebird:firebird "$DIR/root" "$DIR/data" "$DIR/lock" "$DIR/tmp"
    chmod 2770 "$DIR/data"
    chmod 755 "$DIR"
  fi

  export FIREBIRD=$DIR/root FIREBIRD_LOCK=$DIR/lock
  if [ ! -s "$DIR/root/security3.fdb" ] || [ -z "${FB_PASSWORD:-}" ]; then
    rm -f "$DIR/root/security3.fdb"
    FB_PASSWORD=$(gen_password)
    FB_SYSDBA_PASSWORD=$(gen_password)
    # the security database, made by the embedded engine before the server starts
    echo "create database '$DIR/root/security3.fdb';" | "${as[@]}" isql-fb -q >/dev/null
    "${as[@]}" isql-fb -q -user SYSDBA "$DIR/root/security3.fdb" >/dev/null <<EOF
create user SYSDBA password '$FB_SYSDBA_PASSWORD' using plugin Srp;
create user $FB_USER password '$FB_PASSWORD' using plugin Srp;
grant create database to user $FB_USER;
commit;
EOF
    {
      echo "FB_PORT=$FB_PORT"
      echo "FB_USER=$FB_USER"
      echo "FB_PASSWORD=$FB_PASSWORD"
      echo "FB_SYSDBA_PASSWORD=$FB_SYSDBA_PASSWORD"
    } >"$ENVFILE.new"
    mv -f "$ENVFILE.new" "$ENVFILE"
  else
    sed -i "s/^FB_PORT=.*/FB_PORT=$FB_PORT/" "$ENVFILE"
  fi
  chmod 600 "$ENVFILE"

  # started without a shell in between, so that its number is the server's
  "${as[@]}" "$SERVER" </dev/null >>"$DIR/server.log" 2>&1 &
  pid=$!
  echo "$pid" >"$PIDFILE"
  local n
  # up to 60 s to listen (a busy machine)
  for n in $(seq 1 600); do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "o servidor terminou logo ao iniciar; veja $DIR/server.log e $DIR/root/firebird.log" >&2
      rm -f "$PIDFILE"
      return 1
    fi
    port_taken "$FB_PORT" && break
    sleep 0.1
  done
  if ! port_taken "$FB_PORT"; then
    echo "o servidor não escuta na porta $FB_PORT" >&2
    stop >/dev/null
    return 1
  fi
  echo "em execução: processo $pid, porta $FB_PORT (usuário $owner)"
}

case $CMD in
  start) start ;;
  stop) stop ;;
  status) status ;;
  *) usage ;;
esac
