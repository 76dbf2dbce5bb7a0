# Shared by the end-to-end scripts: the test server's client and a working folder set up for
# the programs against the demo company in the database "brelvo" (which these tests own).
: "${HORALIS_TEST_DB_HOST:?run through the test script}" "${HORALIS_TEST_DB_PORT:?}" "${HORALIS_TEST_DB_USER:?}"

sql() {
  MYSQL_PWD=$HORALIS_TEST_DB_PASSWORD mariadb --protocol=tcp -h "$HORALIS_TEST_DB_HOST" \
    -P "$HORALIS_TEST_DB_PORT" -u "$HORALIS_TEST_DB_USER" "$@"
}

# load_demo_database REPO_ROOT: "brelvo" afresh with the schema and the demo company.
load_demo_database() {
  sql -e "drop database if exists brelvo; create database brelvo character set latin1"
  sql --default-character-set=utf8mb4 brelvo < "$1/src/db/schema.sql"
  sql --default-character-set=utf8mb4 brelvo < "$1/src/db/demo.sql"
}

# write_settings FOLDER: horalis.ini (0600) that reaches the test server.
write_settings() {
  (umask 077; cat > "$1/horalis.ini" <<INI
[servidores]
local = $HORALIS_TEST_DB_HOST:$HORALIS_TEST_DB_PORT
[base_de_datos]
usuario = $HORALIS_TEST_DB_USER
clave = $HORALIS_TEST_DB_PASSWORD
[sistema]
usuario_desarrollador = admin
INI
  )
}

# prepare_terminal_test NAME: a working folder ($work) with the settings, the demo database, and
# a tmux session name ($session) that is killed, with the folder, when the script ends. Needs $root.
prepare_terminal_test() {
  work=$(mktemp -d)
  session="$1-$$"
  trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$work"' EXIT
  # The program always selects the company's database, so these tests own "brelvo" on the test server.
  load_demo_database "$root"
  write_settings "$work"
}

# Every check of a script counts: pass after one that held; fail, which ends the script, at the
# first that did not; finish at the end. Both print the count of the checks made so far under
# the script's name ($suite): "NAME: N passed, M failed".
checks_passed=0
pass() { checks_passed=$((checks_passed + 1)); }
fail() {
  echo "FAIL: $*" >&2
  echo "${suite:-e2e}: $checks_passed passed, 1 failed"
  exit 1
}
finish() { echo "${suite:-e2e}: $checks_passed passed, 0 failed"; }
# check MESSAGE COMMAND...: a check that the command succeeds ("check MESSAGE not COMMAND...":
# that it fails).
not() { ! "$@"; }
check() {
  local message=$1; shift
  if "$@"; then pass; else fail "$message"; fi
}

# The tmux session of a script: set $session before using these.
screen() { tmux capture-pane -p -t "$session"; }
# run_in_terminal PROGRAM [ARGUMENT...]: the program in the script's 100 x 36 session, in $work.
# Its exit status is kept in $work/exit-status, so that the waits below fail at once when it has
# ended, saying how (a crash names its signal).
run_in_terminal() {
  rm -f "$work/exit-status"
  tmux new-session -d -s "$session" -x 100 -y 36 -c "$work" "$(printf '%q ' "$@"); echo \$? > exit-status; sleep 30"
}
# The exit status of a program started by run_in_terminal, when it has ended ("" before).
exit_status() { cat "${work:-/nonexistent}/exit-status" 2>/dev/null || true; }
fail_if_ended() {
  local status
  status=$(exit_status)
  [ -z "$status" ] && return 0
  echo "The screen was:" >&2
  screen >&2
  if [ "$status" -gt 128 ]; then fail "the program ended with status $status (signal $((status - 128)))"; fi
  fail "the program ended with status $status"
}
# Waits up to 60 seconds for a text on the screen (a loaded machine can be slow to start a program;
# a passing check returns as soon as the text is there).
wait_for() {
  for _ in $(seq 1 600); do
    if screen | grep -qF -- "$1"; then pass; return 0; fi
    fail_if_ended
    sleep 0.1
  done
  echo "The screen was:" >&2
  screen >&2
  fail "\"$1\" never appeared"
}
# Keys by tmux's names, and text typed as it is.
keys() { tmux send-keys -t "$session" "$@"; }
type_text() { tmux send-keys -t "$session" -l "$1"; }
# From a screen opened through an employee's options menu: back through the menu and the
# browser, and out of the program ("Salir del Sistema" answered yes).
leave_to_exit() {
  keys Escape
  wait_for "Listado presencial"
  keys Escape
  wait_for "[Enter]Buscar/Opciones"
  keys Escape
  wait_for "Salir del Sistema"
  keys s
}
# From the employee browser of a user who sees section 2: opens the punch list of Rojas Vergara
# (clock code 11000074) and enters by hand a night's punches of Monday 14/12/2026, three of which
# fall on the 15th; ends in the punch list.
enter_night_by_hand() {
  type_text "ROJAS V"; keys Enter
  wait_for "(1)"
  keys Enter
  wait_for "Marcas de empleado"
  keys Down Enter
  wait_for "Fecha      Hora  Tipo    *"
  keys IC
  wait_for "Fecha:"
  type_text 14122026; keys Enter
  wait_for "Día  : Lunes"
  wait_for "Entrada fábrica  =>"
  for time in 2158 0201 0229 0605; do type_text "$time"; keys Enter; done
  wait_for "15/12/2026 06:05 Salida  *"
  wait_for "Fecha: 15/12/2026"
  keys Escape
  wait_for "14/12/2026 21:58 Entrada *"
}
# Whether the screen shows a text now.
on_screen() { screen | grep -qF -- "$1"; }
# Waits until a text has left the screen (an Escape followed at once by another key would read as
# one Alt key).
wait_gone() {
  for _ in $(seq 1 300); do
    if ! on_screen "$1"; then pass; return 0; fi
    fail_if_ended
    sleep 0.1
  done
  fail "\"$1\" stayed on the screen"
}
# Waits until the program has ended.
wait_for_exit() {
  for _ in $(seq 1 300); do
    if ! pgrep -f "^$1\$" >/dev/null; then pass; return 0; fi
    sleep 0.1
  done
  fail "$1 did not end"
}
