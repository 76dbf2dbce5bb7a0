// The horalis program: hands the command line to MAIN on the terminal.
#include <iostream>
#include <optional>
#include <string>

#include "attendance/import/punch_import_screen.h"
#include "attendance/listing/pdf_listing.h"
#include "employees/browser/employee_browser.h"
#include "leaves/assignments/leave_assignments.h"
#include "leaves/overtime/overtime_entries.h"
#include "leaves/report/leave_report.h"
#include "leaves/types/leave_types.h"
#include "platform/text/codepage.h"
#include "platform/console/console.h"
#include "platform/os/files.h"
#include "platform/console/terminal/terminal_backend.h"
#include "shell/exit.h"
#include "shell/main_program.h"
#include "shell/session.h"
#include "shell/settings.h"
#include "shifts/holidays.h"
#include "shifts/shift_assignments.h"
#include "shifts/shift_definitions.h"
#include "supervisor_password.h"
#include "horalis_options.h"
#include "horalis_version.h"
#include "top_level.h"

namespace {

// Messages arrive in the ANSI page and are converted to UTF-8 for the terminal. Every call through
// here ends with status 1.
int fail(const std::string& ansi_message) {
  std::cerr << platform::ansi_to_utf8(ansi_message) << "\n";
  return 1;
}

// The screens of the subject folders that the employee browser opens.
employees::BrowserScreens browser_screens() {
  // Each lambda adapts a subject screen's signature to the table's slot.
  employees::BrowserScreens table;
  table.ABM_ASIG_TURNOS = shifts::ABM_ASIG_TURNOS;
  table.ABM_ASIG_PERMISOS = [](const std::string& rut, const std::string& digit, const platform::Oem& name) {
    leaves::ABM_ASIG_PERMISOS(rut, digit, name);
  };
  table.ABM_ASIG_EXTRAS = [](const std::string& rut, const platform::Oem& name) { leaves::ABM_ASIG_EXTRAS(rut, name); };
  // The session's user code is read when the listing is opened, not when the table is built.
  table.LISTADOPDF_MARCAS = [](const std::string& rut, long long code, const std::string& section) {
    attendance::LISTADOPDF_MARCAS(shell::session().COD_USUARIO, rut, code, section);
  };
  return table;
}

// The screens of the subject folders that the shell opens.
shell::Screens screens() {
  shell::Screens table;
  table.ABM_EMPLEADOS = [](bool ignored, bool panel, bool only_screen) {
    // browser_screens is rebuilt each time the employee screen opens.
    employees::ABM_EMPLEADOS(ignored, panel, only_screen, browser_screens());
  };
  table.ABM_DEF_TURNOS = shifts::ABM_DEF_TURNOS;
  table.ABM_DEF_PERMISOS = leaves::ABM_DEF_PERMISOS;
  table.ABM_DEF_FERIADOS = shifts::ABM_DEF_FERIADOS;
  table.INFORME_PERMISOS = [] { leaves::INFORME_PERMISOS(); };
  table.LEER_ARCHIVO_MARCAS = attendance::LEER_ARCHIVO_MARCAS;
  table.PATHARCHIVO = attendance::PATHARCHIVO;
  return table;
}

int run(int argc, char** argv) {
  // Only the first argument is examined. When it is absent, the nullopt compares unequal to every
  // option below.
  const std::optional<std::string> argument = argc > 1 ? std::optional<std::string>(argv[1]) : std::nullopt;
  if (argument == "--help" || argument == "-h") {
    std::cout << horalis::horalis_help();
    return 0;
  }
  if (argument == "--version") {
    std::cout << "horalis " << horalis::kVersion << "\n";
    return 0;
  }
  // Setting the supervisor password runs before the settings are loaded and before the terminal
  // opens.
  if (argument == "--clave-supervisor") return horalis::set_supervisor_password(shell::kSettingsFile);

  auto loaded = shell::load_settings();
  // Without settings nothing else can run, so the loader's message ends the program here.
  if (!loaded.settings) return fail(loaded.error);
  shell::session().settings = *loaded.settings;

  // The temporary folder must exist before any screen runs; failing to make it stops the program.
  if (auto made = platform::make_folder(shell::kTempFolder); !made) return fail(made.error());

  auto terminal = platform::TerminalBackend::open();
  if (!terminal) return fail(terminal.error());
  bool program_exit = false;
  {
    // Gives the terminal back when MAIN ends, however it ends.
    platform::AttachedBackend attached(platform::console(), std::move(terminal).value());
    // A ProgramExit thrown from MAIN counts as a normal end. It is caught inside the block, so the
    // terminal is released before the farewell line is printed.
    try {
      // The argument reaches MAIN in the ANSI page, converted from the shell's UTF-8.
      shell::MAIN(argument ? std::optional<std::string>(platform::utf8_to_ansi(*argument)) : std::nullopt,
                  screens());
    } catch (const shell::ProgramExit&) {
      program_exit = true;
    }
  }
  // Both a plain return and a ProgramExit give status 0, but only the ProgramExit prints the
  // farewell.
  if (program_exit) std::cout << "Salida normal del sistema...\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // All the work happens in run; main hands it to run_program together with the program's name.
  return horalis::run_program("horalis", [argc, argv] { return run(argc, argv); });
}
