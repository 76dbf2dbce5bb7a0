#!/usr/bin/env bash
# Runs the real horalis binary in a 100 x 36 tmux terminal against a database holding the demo
# company: logs in as admin, sees the main menu, leaves; then checks that a terminal that is too
# small is refused with a clear message.
#   login.sh HORALIS_BINARY REPO_ROOT
set -euo pipefail
binary=$1
root=$2
: "${HORALIS_TEST_DB_HOST:?run through the test script}" "${HORALIS_TEST_DB_PORT:?}" "${HORALIS_TEST_DB_USER:?}"

work=$(mktemp -d)
session="horalis-e2e-$$"
cleanup() {
  tmux kill-session -t "$session" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

sql() {
  MYSQL_PWD=$HORALIS_TEST_DB_PASSWORD mariadb --protocol=tcp -h "$HORALIS_TEST_DB_HOST" \
    -P "$HORALIS_TEST_DB_PORT" -u "$HORALIS_TEST_DB_USER" "$@"
}
# The program always selects the company's database, so this test owns "brelvo" on the test server.
sql -e "drop database if exists brelvo; create database brelvo character set latin1"
sql --default-character-set=utf8mb4 brelvo < "$root/src/db/schema.sql"
sql --default-character-set=utf8mb4 brelvo < "$root/src/db/demo.sql"

(umask 077; cat > "$work/horalis.ini" <<INI
[servidores]
local = $HORALIS_TEST_DB_HOST:$HORALIS_TEST_DB_PORT
[base_de_datos]
usuario = $HORALIS_TEST_DB_USER
clave = $HORALIS_TEST_DB_PASSWORD
[sistema]
usuario_desarrollador = admin
INI
)

screen() { tmux capture-pane -p -t "$session"; }
# Waits up to 15 seconds for a text on the screen.
wait_for() {
  for _ in $(seq 1 150); do
    if screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  echo "FAIL: \"$1\" never appeared. The screen was:" >&2
  screen >&2
  return 1
}

tmux new-session -d -s "$session" -x 100 -y 36 -c "$work" "'$binary'; sleep 30"
wait_for "Conección Local"
wait_for "Versión:2707191230"
tmux send-keys -t "$session" Enter
wait_for "Usuario :"
tmux send-keys -t "$session" -l "admin"
tmux send-keys -t "$session" Enter
tmux send-keys -t "$session" -l "admin1"
tmux send-keys -t "$session" Enter
wait_for "Archivo de Empleados"
wait_for "Refractarios Brelvo Ltda."
wait_for "Seleccione opción   -   [Escape] Salir"
tmux send-keys -t "$session" Escape
wait_for "Desea salir del sistema"
tmux send-keys -t "$session" s
for _ in $(seq 1 100); do
  pgrep -f "^$binary\$" >/dev/null || break
  sleep 0.1
done
if pgrep -f "^$binary\$" >/dev/null; then echo "FAIL: horalis did not end" >&2; exit 1; fi
audit=$(sql -N brelvo -e "select count(*) from accesos where usuario = 'admin'")
[ "$audit" = 1 ] || { echo "FAIL: expected one audit row, found $audit" >&2; exit 1; }
[ -d "$work/temp" ] || { echo "FAIL: the temp folder was not created at start-up" >&2; exit 1; }
tmux kill-session -t "$session"

# A terminal smaller than 100 x 36 is refused with a message.
tmux new-session -d -s "$session" -x 80 -y 24 -c "$work" "'$binary'; sleep 30"
wait_for "100"
screen | grep -q "36" || { echo "FAIL: the refusal does not name the size" >&2; screen >&2; exit 1; }
echo "e2e: 2 passed, 0 failed"
