// The employee browser: the hub of all per-employee work.
#pragma once

#include <functional>
#include <string>

#include "platform/text/codepage.h"

namespace employees {

// Screens of other folders that the browser opens for the current employee (options 3 to 6) or
// for a section (F6). An entry left empty does nothing: the menu still offers it.
struct BrowserScreens {
  // RUT and trimmed name.
  std::function<void(const std::string& rut, const platform::Oem& name)> ABM_ASIG_TURNOS;
  // RUT, check digit and trimmed name.
  std::function<void(const std::string& rut, const std::string& digit, const platform::Oem& name)> ABM_ASIG_PERMISOS;
  // RUT and trimmed name.
  std::function<void(const std::string& rut, const platform::Oem& name)> ABM_ASIG_EXTRAS;
  // The listing through the PDF print class: an employee (RUT and employee code) or, with a
  // blank RUT, a section (empty: every section the user may see).
  std::function<void(const std::string& rut, long long code, const std::string& section)> LISTADOPDF_MARCAS;
};

// `ignored` is accepted for the callers' sake; `panel` shows the detail panel under the list;
// `only_screen` asks "Salir del Sistema" before leaving, since leaving then ends the program.
void ABM_EMPLEADOS(bool ignored, bool panel, bool only_screen);
void ABM_EMPLEADOS(bool ignored, bool panel, bool only_screen, const BrowserScreens& screens);

}  // namespace employees
