#!/usr/bin/env bash
# Runs the real horalis binary in a 100 x 36 tmux terminal against a database holding the demo
# company: logs in as admin, sees the main menu, leaves; checks that a terminal that is too small
# is refused with a clear message; and that the terminal is given back when the program is
# stopped by a signal, at the main menu or at the supervisor password's prompt.
#   login.sh HORALIS_BINARY REPO_ROOT
set -euo pipefail
binary=$1
root=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
suite=e2e

prepare_terminal_test "horalis-e2e"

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

# "Leer marcas de reloj" imports the clock's file from the demo's folder "marcas".
mkdir "$work/marcas"
printf '0001%s 01/12/2026 07:58 IN\r\n0001%s 01/12/2026 17:31 OU\r\n' 98000777 98000777 > "$work/marcas/adam.dat"
tmux send-keys -t "$session" Down Down Down Down Down Enter
wait_for "Se han registrado 2 marcas de reloj"
wait_for "Archivo: marcas/adam.dat"
# The message closes by itself after 3 seconds; a key here could reach the menu instead.
for _ in $(seq 1 100); do screen | grep -qF "Se han registrado" || break; sleep 0.1; done
stored=$(sql -N brelvo -e "select count(*) from marcas_reloj where rut = '98000777' and fecha = '2026-12-01'")
check "the menu import stored $stored punches" [ "$stored" = 2 ]
check "the punch file was not archived" bash -c "ls '$work/marcas' | grep -q '^procesar_marcas_'"
# "Ubicación de archivo" shows the stored folder; Esc leaves it unchanged.
tmux send-keys -t "$session" Down Enter
wait_for "Ubicación: marcas"
tmux send-keys -t "$session" Escape
sleep 0.3
tmux send-keys -t "$session" Escape
wait_for "Desea salir del sistema"
tmux send-keys -t "$session" s
wait_for_exit "$binary"
audit=$(sql -N brelvo -e "select count(*) from accesos where usuario = 'admin'")
check "expected one audit row, found $audit" [ "$audit" = 1 ]
check "the temp folder was not created at start-up" [ -d "$work/temp" ]
tmux kill-session -t "$session"

# A terminal smaller than 100 x 36 is refused with a message.
tmux new-session -d -s "$session" -x 80 -y 24 -c "$work" "'$binary'; sleep 30"
wait_for "100"
check "the refusal does not name the size" on_screen "36"
tmux kill-session -t "$session"

# A signal that ends the program gives the terminal back first: echo and line editing come
# back, and the status says which signal ended it (128 + its number).
# stopped_by SIGNAL STATUS [ARGUMENT] [PROMPT]: runs horalis, waits for PROMPT (the main menu after
# logging in, when not given), sends the signal and checks the terminal the shell gets back.
stopped_by() {
  local signal=$1 status=$2 argument=${3:-} prompt=${4:-}
  rm -f "$work/status" "$work/modes"
  # Ctrl+C reaches the shell around the program too: it must live on to write down what it sees.
  tmux new-session -d -s "$session" -x 100 -y 36 -c "$work" \
    "trap true INT; '$binary' $argument; echo \$? > status; stty -a > modes; sleep 30"
  if [ -z "$prompt" ]; then
    wait_for "Conección Local"
    tmux send-keys -t "$session" Enter
    wait_for "Usuario :"
    tmux send-keys -t "$session" -l "admin"; tmux send-keys -t "$session" Enter
    tmux send-keys -t "$session" -l "admin1"; tmux send-keys -t "$session" Enter
    wait_for "Seleccione opción   -   [Escape] Salir"
  else
    wait_for "$prompt"
  fi
  if [ "$signal" = C-c ]; then
    tmux send-keys -t "$session" C-c
  else
    local shell_pid program
    shell_pid=$(tmux display-message -p -t "$session" '#{pane_pid}')
    program=$(pgrep -P "$shell_pid" -f "^$binary")
    kill -"$signal" "$program"
  fi
  for _ in $(seq 1 100); do [ -s "$work/modes" ] && break; sleep 0.1; done
  check "after $signal the program ended with $(cat "$work/status" 2>/dev/null), not $status" \
    [ "$(cat "$work/status" 2>/dev/null)" = "$status" ]
  check "after $signal the terminal was left without echo: $(cat "$work/modes")" grep -qE '(^| )echo( |;|$)' "$work/modes"
  check "after $signal the terminal was left without line editing" grep -qE '(^| )icanon( |;|$)' "$work/modes"
  tmux kill-session -t "$session"
}
stopped_by TERM 143
stopped_by INT 130
stopped_by C-c 130 --clave-supervisor "Nueva clave de supervisor:"
finish
