#!/usr/bin/env bash
# Makes the template database of the server tests on the test server through the program
# itself (qorvane --create-database host/port:file), so the server's user owns it.
# Usage: make-server-template.sh QORVANE SERVER_DIR
set -euo pipefail
QORVANE=$1
DIR=$2
# shellcheck disable=SC1091
. "$DIR/server.env"
printf '%s\n' "$FB_PASSWORD" | "$QORVANE" --create-database "127.0.0.1/$FB_PORT:$DIR/data/template.fdb" \
    --replace --admin-password test --no-defbd --db-user "$FB_USER"
