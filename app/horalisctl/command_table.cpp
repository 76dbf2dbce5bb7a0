// Every command of horalisctl: what it does, the options it takes and its handler.
#include "command_table.h"

#include "commands.h"
#include "messages.h"

namespace horalisctl {
namespace {

std::string check_import(const Options& o) {
  if (o.user.empty()) return "falta --usuario";
  if (!o.rut.empty() || o.section || !o.from.empty() || !o.to.empty() || !o.output.empty() || o.printer_bytes ||
      o.encoding)
    return "importar solo acepta --usuario y --servidor";
  return "";
}

std::string check_listing(const Options& o) {
  if (o.user.empty()) return "falta --usuario";
  if (o.from.empty() || o.to.empty()) return "listado necesita --desde y --hasta";
  if (o.to < o.from) return "--hasta es anterior a --desde";
  if (!o.rut.empty() && o.section) return "--rut y --seccion no van juntos";
  return "";
}

int run_import_command(const Options&) { return run_import(); }

}  // namespace

const std::vector<CommandSpec>& command_table() {
  static const std::vector<CommandSpec> table = {
      {"importar",
       "Lee el archivo de marcas (adam.dat, en la carpeta guardada en paramet), guarda una marca por "
       "línea, muestra cuántas se registraron y cuántas fallaron, y le da al archivo su nombre de "
       "archivado. Requiere el acceso acc_config_horalis.",
       {"--usuario", "--servidor"}, true, check_import, run_import_command},
      {"listado",
       "Escribe el listado diario de asistencia de un empleado (--rut) o de una sección (--seccion) o "
       "de todas las secciones que el usuario puede ver (sin --rut ni --seccion), entre --desde y --hasta.",
       {"--usuario", "--servidor", "--rut", "--seccion", "--desde", "--hasta", "--salida", "--impresora",
        "--codificacion"},
       true, check_listing, run_listing},
  };
  return table;
}

const CommandSpec* find_command(std::string_view name) {
  for (const CommandSpec& command : command_table())
    if (command.name == name) return &command;
  return nullptr;
}

const std::vector<ExitStatusSpec>& exit_status_table() {
  static const std::vector<ExitStatusSpec> table = {
      {0, "todo salió bien."},
      {kFailed,
       "algo falló (credenciales, acceso, archivo, sentencia, líneas de marcas rechazadas, un error "
       "inesperado). Un listado en el que falló una sentencia no se escribe."},
      {kBadCommandLine, "la línea de órdenes es incorrecta."},
  };
  return table;
}

}  // namespace horalisctl
