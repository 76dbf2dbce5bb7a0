#!/usr/bin/env bash
# Runs the real horalis binary in a 100 x 36 tmux terminal as the supervisor: two hours of
# overtime after a Tuesday's shift, its authorisation printed to a text file, two hours moved from
# a Friday to the Wednesday and Thursday before it (an unbalanced try refused first), and the four
# days read in the attendance listing with their new schedules.
#   overtime.sh HORALIS_BINARY REPO_ROOT
set -euo pipefail
binary=$1
root=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
suite="overtime e2e"

prepare_terminal_test "horalis-overtime"
enter_all() { for value in "$@"; do type_text "$value"; keys Enter; done; }

# The desktop's opener of this terminal notes the file it is asked to open.
mkdir "$work/bin"
printf '#!/bin/sh\nprintf "%%s" "$1" > "%s/opened"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
tmux new-session -d -s "$session" -x 100 -y 36 -c "$work" "PATH='$work/bin':\$PATH '$binary'; sleep 30"
wait_for "Conección Local"
keys Enter
wait_for "Usuario :"
type_text supervisor; keys Enter; type_text super1; keys Enter
wait_for "[Enter]Buscar/Opciones"
type_text "SANCHEZ B"; keys Enter
wait_for "(1)"
keys Enter
wait_for "Asignación de Extras"
keys Down Down Down Down Enter
wait_for "<Asignaciones Extraordinarias>"

# Overtime on Tuesday 15/12/2026, a day of the shift: only the overtime exit is entered.
keys IC
wait_for "Horario compensación"
keys Enter
wait_for "Justificación:"
enter_all 15122026 "Despacho urgente a Antofagasta"
wait_for "08:00    13:00    14:00    18:00"
wait_for "09:00"
enter_all 2000
wait_for "Confirma actualizar"
type_text S
wait_for "15/12/2026 Horario Horas extras Despacho urgente a Antofagasta"

# Its authorisation in a text file.
keys F5
wait_for "Crear archivo TXT"
keys Down Down Enter
wait_for "Se ha creado el archivo"
keys Enter
wait_for "<Asignaciones Extraordinarias>"
report=$(ls "$work"/temp/*.txt)
check "the authorisation was opened" [ "$(cat "$work/opened")" = "$report" ]
check "the authorisation's leaving time" env LC_ALL=C grep -q "retirarse a m.* tardar a las 20:00 del d.*a 15/12/2026" "$report"

# Friday 18/12 two hours shorter, made up on Wednesday 16/12 and Thursday 17/12.
keys IC
wait_for "Horario compensación"
keys Down Down Enter
wait_for "Justificación:"
enter_all 18122026 "Trámite familiar"
enter_all 0800 1300 1400 1500 S N
wait_for "Dif.de tiempo:  02:00"
keys Enter
enter_all 16122026 0800 1300 1400 1900 S N
wait_for "Total: -01:00"
keys F8
wait_for "ERROR: Tiempos compensados no cuadran"
keys Space
keys IC
enter_all 17122026 0800 1300 1400 1900 S N
wait_for "Total: -02:00"
wait_for "[OK]"
keys F8
wait_for "Confirma grabar compensación propuesta"
type_text S
wait_for "18/12/2026 Horario compensación Trámite familiar"
stored=$(sql -N brelvo -e "select group_concat(concat(tipo, ' ', fecha_maestro, ' ', fecha, ' ', hora_sal_fab) order by fecha)
                           from extras_asignacion where rut = '11316354' and fecha between '2026-12-15' and '2026-12-18'")
check "stored rows: $stored" [ "$stored" = "E 2026-12-15 2026-12-15 18:00,I 2026-12-18 2026-12-16 19:00,I 2026-12-18 2026-12-17 19:00,C 2026-12-18 2026-12-18 15:00" ]
keys Escape

# The attendance listing of the four days.
# Back in the options menu, on "Asignación de Extras".
wait_gone "<Asignaciones Extraordinarias>"
wait_for "Listado presencial"
keys Up Up Up Up Enter
wait_for "< Listado individual >"
type_text 15122026; keys Enter; type_text 18122026; keys Enter
wait_for "Ver por pantalla"
keys Enter
wait_for "LISTADO DIARIO DE ASISTENCIA"
wait_for "Entrada:08:00  Sal.Colac.:13:00  Ent.Colac.:14:00  Salida:18:00  Sal.EXTRA:20:00"
wait_for "Entrada:08:00  Sal.Colac.:13:00  Ent.Colac.:14:00  Salida:19:00"
wait_for "Entrada:08:00  Sal.Colac.:13:00  Ent.Colac.:14:00  Salida:15:00"
listing=$(screen)
check "the four days, each under its schedule" \
  grep -Pzo "Salida:18:00[^\n]*\nMar 15/12/2026[^\n]*\n\n[^\n]*Salida:19:00[^\n]*\nMié 16/12/2026[^\n]*\nJue 17/12/2026[^\n]*\n\n[^\n]*Salida:15:00[^\n]*\nVie 18/12/2026" <<< "$listing"
leave_to_exit
wait_for_exit "$binary"
finish
