# Sourced by the test script: starts the private test database server and exports what the
# database tests connect with. Values already set in the environment are kept.
#
#   source tools/db-test-env.sh

_horalis_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

export HORALIS_TEST_DB_HOST=${HORALIS_TEST_DB_HOST:-127.0.0.1}
export HORALIS_TEST_DB_PORT=${HORALIS_TEST_DB_PORT:-3308}
export HORALIS_TEST_DB_USER=${HORALIS_TEST_DB_USER:-horalis}
# The second server of the encrypted-connection test, which starts and stops it itself.
export HORALIS_TEST_TLS_PORT=${HORALIS_TEST_TLS_PORT:-3309}
export HORALIS_TEST_DB_PASSWORD=${HORALIS_TEST_DB_PASSWORD:-${HORALIS_DB_PASSWORD:-horalis-local}}

if ! HORALIS_DB_PASSWORD=$HORALIS_TEST_DB_PASSWORD \
  bash "$_horalis_root/tools/db-server.sh" start "$_horalis_root/var/test-db" "$HORALIS_TEST_DB_PORT"; then
  echo "the test database server could not be started" >&2
  unset _horalis_root
  return 1 2>/dev/null || exit 1
fi
unset _horalis_root
