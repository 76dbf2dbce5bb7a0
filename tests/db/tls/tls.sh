#!/usr/bin/env bash
# Encrypted connections: a private server on HORALIS_TEST_TLS_PORT with a certificate made here
# by a test authority, and the checks of the database layer against it (tls_checks).
#   tls.sh TLS_CHECKS_BINARY REPO_ROOT
set -euo pipefail
checks=$1
root=$2
: "${HORALIS_TEST_TLS_PORT:?run through the test script}" "${HORALIS_TEST_DB_PASSWORD:?}"

datadir=$root/var/test-tls-db
keys=$(mktemp -d)
server() {
  HORALIS_DB_PASSWORD=$HORALIS_TEST_DB_PASSWORD bash "$root/tools/db-server.sh" "$1" "$datadir" \
    "$HORALIS_TEST_TLS_PORT" "${@:2}" >/dev/null
}
trap 'server stop || true; rm -rf "$keys"' EXIT

# authority NAME SUBJECT: a self-signed authority NAME.pem with its key NAME.key.
authority() {
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=$2" \
    -keyout "$keys/$1.key" -out "$keys/$1.pem" 2>/dev/null
}
authority ca "Horalis test authority"
authority other "Another authority"
# The server's certificate, signed by "ca" for the address the checks connect to.
openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.2" -keyout "$keys/server.key" \
  -out "$keys/server.csr" 2>/dev/null
printf 'subjectAltName = IP:127.0.0.2\n' > "$keys/server.ext"
openssl x509 -req -in "$keys/server.csr" -CA "$keys/ca.pem" -CAkey "$keys/ca.key" -CAcreateserial \
  -days 2 -extfile "$keys/server.ext" -out "$keys/server.pem" 2>/dev/null

# A server left running by a run cut short holds that run's certificate.
server stop
# On 127.0.0.2, the address its certificate names; a relay on 127.0.0.1 reaches it under a name the
# certificate does not hold.
server start --ssl-cert="$keys/server.pem" --ssl-key="$keys/server.key" --bind-address=127.0.0.2

HORALIS_TEST_TLS_ADDRESS=127.0.0.2:$HORALIS_TEST_TLS_PORT HORALIS_TEST_TLS_CA=$keys/ca.pem \
  HORALIS_TEST_TLS_OTHER_CA=$keys/other.pem "$checks"
