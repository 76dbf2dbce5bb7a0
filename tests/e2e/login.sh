#!/usr/bin/env bash
# Runs the real horalis binary in a 100 x 36 tmux terminal against a database holding the demo
# company: logs in as admin, sees the main menu, leaves; then checks that a terminal that is too
# small is refused with a clear message.
#   login.sh HORALIS_BINARY REPO_ROOT
set -euo pipefail
binary=$1
root=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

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
[ "$stored" = 2 ] || { echo "FAIL: the menu import stored $stored punches" >&2; exit 1; }
ls "$work/marcas" | grep -q '^procesar_marcas_' || { echo "FAIL: the punch file was not archived" >&2; exit 1; }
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
[ "$audit" = 1 ] || { echo "FAIL: expected one audit row, found $audit" >&2; exit 1; }
[ -d "$work/temp" ] || { echo "FAIL: the temp folder was not created at start-up" >&2; exit 1; }
tmux kill-session -t "$session"

# A terminal smaller than 100 x 36 is refused with a message.
tmux new-session -d -s "$session" -x 80 -y 24 -c "$work" "'$binary'; sleep 30"
wait_for "100"
screen | grep -q "36" || { echo "FAIL: the refusal does not name the size" >&2; screen >&2; exit 1; }
echo "e2e: 4 passed, 0 failed"
