#!/usr/bin/env bash
# Runs the real horalis binary in a 100 x 36 tmux terminal as a supervisor without the
# configuration right: the employee browser opens at once; the test searches an employee, enters
# a night's punches by hand in the punch list, and reads them in the attendance listing.
#   browser.sh HORALIS_BINARY REPO_ROOT
set -euo pipefail
binary=$1
root=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
suite="browser e2e"

prepare_terminal_test "horalis-browser"

tmux new-session -d -s "$session" -x 100 -y 36 -c "$work" "'$binary'; sleep 30"
wait_for "Conección Local"
keys Enter
wait_for "Usuario :"
type_text supervisor; keys Enter; type_text super1; keys Enter

# No main menu: the browser, with the sections 2 and 3 of the supervisor only.
wait_for "[Enter]Buscar/Opciones  [F5]Listado presencial"
wait_for "Rojas Vergara Pedro Antonio"
check "an employee of section 4 is listed" not on_screen "Pérez Soto Juan Carlos"
# A night shift's punches on Monday 14/12/2026: the three after midnight go on the 15th.
enter_night_by_hand
keys Escape
wait_for "Listado presencial"
stored=$(sql -N brelvo -e "select group_concat(concat(fecha, ' ', hora, ' ', tipo, ' ', l_original) order by fecha, hora)
                           from marcas_reloj where rut = '11000074' and fecha >= '2026-12-14'")
check "stored punches: $stored" \
  [ "$stored" = "2026-12-14 21:58 E 0,2026-12-15 02:01 S 0,2026-12-15 02:29 E 0,2026-12-15 06:05 S 0" ]

# The attendance listing of the two days, on screen: the manual punches and the day's totals.
keys Up Enter
wait_for "< Listado individual >"
type_text 14122026; keys Enter; type_text 15122026; keys Enter
wait_for "Ver por pantalla"
keys Enter
wait_for "LISTADO DIARIO DE ASISTENCIA"
wait_for "Lun 14/12/2026 * E 21:58"
wait_for "Mar 15/12/2026 * S 06:05      07:39    07:32"
leave_to_exit
wait_for_exit "$binary"
finish
