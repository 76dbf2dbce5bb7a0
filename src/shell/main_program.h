// The program's entry routine: console set-up, connection choice, log-in, version gate, audit
// row, and then the main menu or the employee browser.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace shell {

// The screens that MAIN and F1 open. They live in the subject folders, which come after the
// shell, so the program's entry point hands them in; an entry left empty does nothing.
struct Screens {
  // First argument, detail panel shown, confirmation on leaving.
  std::function<void(bool, bool, bool)> ABM_EMPLEADOS;
  // Selection mode: on a choice the list types the chosen code into the active field.
  std::function<void(bool)> ABM_DEF_TURNOS;
  std::function<void(bool)> ABM_DEF_PERMISOS;
  std::function<void()> ABM_DEF_FERIADOS;
  std::function<void()> INFORME_PERMISOS;
  std::function<void()> LEER_ARCHIVO_MARCAS;
  std::function<void()> PATHARCHIVO;
};

// Runs the program. `argument` is the first command-line argument: when it is present and not
// blank the employee browser shows no detail panel. The settings must be in session().
// Ends by returning (normal end) or by SALIR's ProgramExit.
void MAIN(const std::optional<std::string>& argument, const Screens& screens);

// The F1 key: opens the shift or leave-type list in selection mode for the two code fields.
void F1_HELP(const std::string& routine, int line, const std::string& field, const Screens& screens);

}  // namespace shell
