#!/usr/bin/env bash
# Runs the real horalis binary in a 100 x 36 tmux terminal against the demo company as admin:
# opens every entry of the main menu and every option of the employee browser's options menu,
# leaves each one with Esc, and fails as soon as the program ends on the way (a crash names its
# signal). The test command runs it on the binary the demo command builds.
#   menus.sh HORALIS_BINARY REPO_ROOT
set -euo pipefail
binary=$1
root=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
suite="menus e2e"

prepare_terminal_test "horalis-menus"

run_in_terminal "$binary"
wait_for "Conección Local"
keys Enter
wait_for "Usuario :"
type_text admin; keys Enter; type_text admin1; keys Enter
main_menu_footer="Seleccione opción   -   [Escape] Salir"
wait_for "$main_menu_footer"

# KEYS... then the text the screen shows: opens it, and leaves it with Esc until the text is gone.
open_and_leave() {
  local shown=$1; shift
  keys "$@"
  wait_for "$shown"
  keys Escape
  wait_gone "$shown"
}

# The employee browser, and each option of the menu that Enter opens on the current employee
# (the menu's bar stays on the option last run, so Down reaches the next one).
keys Enter
wait_for "[Enter]Buscar/Opciones"
options_menu="Listado Presencial PDF"
keys Enter
wait_for "$options_menu"
first=true
for shown in "< Listado individual >" "[Alt+Ins]Marca única" "<Asignación de Turnos>" \
             "<Asignación de Permisos>" "<Asignaciones Extraordinarias>" "< Listado individual >"; do
  if $first; then open_and_leave "$shown" Enter; else open_and_leave "$shown" Down Enter; fi
  first=false
  wait_for "$options_menu"
done
keys Escape
wait_gone "$options_menu"
keys Escape
wait_for "$main_menu_footer"

# The other entries of the main menu, in order (the bar stays on the entry that ran).
open_and_leave "DIA1 Día L-V 08:00-18:00" Down Enter              # Definición de turnos
open_and_leave "CAPA Capacitación" Down Enter                     # Definición de permisos
open_and_leave "<Asignación de Feriados>" Down Enter              # Definición de feriados
open_and_leave "Estricto" Down Enter                              # Informe de Permisos
open_and_leave "No se encuentra archivo de marcas" Down Enter     # Leer marcas de reloj
open_and_leave "Ubicación: marcas" Down Enter                     # Ubicación de archivo
# Salir del sistema, answered no: the question takes only S or N.
keys Down Enter
wait_for "Desea salir del sistema"
keys n
wait_gone "Desea salir del sistema"
check "the program is still running" [ -z "$(exit_status)" ]

keys Escape
wait_for "Desea salir del sistema"
keys s
for _ in $(seq 1 300); do [ -n "$(exit_status)" ] && break; sleep 0.1; done
check "the program ended normally (status $(exit_status))" [ "$(exit_status)" = 0 ]
finish
