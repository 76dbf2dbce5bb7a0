// Every command of horalisctl: what it does, the options it takes and its handler.
#include "command_table.h"

#include "commands.h"
#include "messages.h"

namespace horalisctl {
namespace {

// Needs --usuario. Any option that belongs to listado, totales or auditoria, if set, refuses the
// command line.
std::string check_import(const Options& o) {
  if (o.user.empty()) return "falta --usuario";
  if (!o.rut.empty() || o.section || !o.from.empty() || !o.to.empty() || !o.output.empty() || o.printer_bytes ||
      o.encoding)
    return "importar solo acepta --usuario y --servidor";
  return "";
}

// The period and the employees, which listado and totales choose alike.
std::string check_period_scope(const Options& o, const std::string& command) {
  // Rules are checked in order and the first one that fails is reported. For example, a missing
  // --hasta is reported before any comparison of dates.
  if (o.user.empty()) return "falta --usuario";
  if (o.from.empty() || o.to.empty()) return command + " necesita --desde y --hasta";
  // The two dates are compared as strings.
  if (o.to < o.from) return "--hasta es anterior a --desde";
  // --rut and --seccion exclude each other. Leaving out both means every section the user can see.
  if (!o.rut.empty() && o.section) return "--rut y --seccion no van juntos";
  return "";
}

std::string check_listing(const Options& o) {
  // Listado accepts utf8 and 850 and refuses 1252. Totales, below, accepts 1252 and utf8 and
  // refuses 850. encoding_name is compared as typed.
  if (o.encoding_name == "1252") return "--codificacion de listado debe ser utf8 o 850";
  return check_period_scope(o, "listado");
}

std::string check_totals(const Options& o) {
  // The shared period and scope rules come first, so listado and totales give the same messages
  // for them. Totales-only rules run only once those pass.
  if (std::string refused = check_period_scope(o, "totales"); !refused.empty()) return refused;
  if (o.encoding_name == "850") return "--codificacion de totales debe ser 1252 o utf8";
  return check_totals_options(o.totals);
}

// Adapts run_import, which takes no options, to the handler signature the table needs.
// run_seal_command does the same for run_seal.
int run_import_command(const Options&) { return run_import(); }

// verificar, sellar and auditoria log in like the others.
std::string check_verify(const Options& o) { return o.user.empty() ? "falta --usuario" : check_verify_options(o); }
std::string check_seal(const Options& o) { return o.user.empty() ? "falta --usuario" : check_seal_options(o); }
// --usuario is checked here, before the command's own rules, so a missing log-in is reported
// first.
std::string check_audit(const Options& o) { return o.user.empty() ? "falta --usuario" : check_audit_options(o); }
int run_seal_command(const Options&) { return run_seal(); }

}  // namespace

const std::vector<CommandSpec>& command_table() {
  // Each entry holds the name, the summary, the accepted options in help order, whether it logs
  // in, the check and the handler. The entries appear in help order. Those with logs_in false
  // (crear-base, revisar-base, actualizar-base, primer-usuario) open their own connection instead
  // of logging in as a Horalis user. The table is built on the first call and its string_views
  // point at literals.
  static const std::vector<CommandSpec> table = {
      {"importar",
       "Lee el archivo de marcas (adam.dat, en la carpeta guardada en paramet), guarda una marca por "
       "línea, muestra cuántas se registraron y cuántas fallaron, y le da al archivo su nombre de "
       "archivado. Requiere el acceso acc_config_horalis.",
       {"--usuario", "--servidor", "--base"}, true, check_import, run_import_command},
      {"listado",
       "Escribe el listado diario de asistencia de un empleado (--rut) o de una sección (--seccion) o "
       "de todas las secciones que el usuario puede ver (sin --rut ni --seccion), entre --desde y --hasta.",
       {"--usuario", "--servidor", "--base", "--rut", "--seccion", "--desde", "--hasta", "--salida", "--impresora",
        "--codificacion"},
       true, check_listing, run_listing},
      {"totales",
       "Escribe los totales del periodo para remuneraciones, una fila por empleado, de los mismos "
       "empleados que listado: las cuatro sumas del pie del listado, los días con horario, trabajados, "
       "ausencias, feriados, de permiso (por tipo, con y sin goce de sueldo), de horario extra y de "
       "compensación, y los días por corregir. Un total en el que falló una sentencia no se escribe.",
       {"--usuario", "--servidor", "--base", "--rut", "--seccion", "--desde", "--hasta", "--salida", "--formato",
        "--separador", "--codificacion"},
       true, check_totals, run_totals},
      {"verificar",
       "Comprueba los sellos de las marcas (entre --desde y --hasta, de un empleado con --rut): informa "
       "cada marca cuyo sello no corresponde, cada eslabón que falta y el último sello de cada cadena. "
       "Estado 0 solo si todo corresponde. Requiere el acceso acc_config_horalis.",
       {"--usuario", "--servidor", "--base", "--rut", "--desde", "--hasta"}, true, check_verify, run_verify},
      {"sellar",
       "Sella, marcándolas como selladas tarde, las marcas guardadas antes de que existieran los sellos "
       "(una sola vez, tras actualizar la base de datos). Requiere el acceso acc_config_horalis.",
       {"--usuario", "--servidor", "--base"}, true, check_seal, run_seal_command},
      {"auditoria",
       "Escribe el registro de cambios (entre --desde y --hasta; --rut, --autor, --tabla) en CSV, .xlsx o "
       "JSON (--formato), en --salida o la salida estándar. Requiere el acceso acc_config_horalis.",
       {"--usuario", "--servidor", "--base", "--desde", "--hasta", "--rut", "--autor", "--tabla", "--formato",
        "--salida"},
       true, check_audit, run_audit},
      {"crear-base",
       "Crea la base de datos de la empresa en el servidor con el esquema de Horalis, en latin1: la base, "
       "las tablas que faltan con sus primeras filas y la cuenta de horalis.ini (con acceso a leer y "
       "escribir filas desde cualquier puesto), como la cuenta de administrador del servidor. Una base "
       "que ya existe conserva todas sus filas; vuelta a ejecutar, no cambia nada y lo dice. Termina "
       "revisando la base como revisar-base.",
       {"--servidor", "--base", "--administrador"}, false, check_database_command, run_create_database},
      {"revisar-base",
       "Revisa, con la cuenta de horalis.ini, que la base de datos tenga todas las tablas y columnas que "
       "Horalis lee, una clave primaria en cada tabla y el texto en latin1, y lista lo que falta. Estado 0 "
       "si no falta nada.",
       {"--servidor", "--base"}, false, check_database_command, run_check_database},
      {"actualizar-base",
       "Aplica a una base de datos hecha antes de un cambio del esquema las sentencias de actualización "
       "(los archivos .sql de /usr/share/horalis que no son schema.sql ni demo.sql, en el orden de sus "
       "nombres), como la cuenta de administrador del servidor, y la revisa como revisar-base. Cada "
       "archivo se puede aplicar otra vez sin cambiar nada; conserva todas las filas.",
       {"--servidor", "--base", "--administrador"}, false, check_database_command, run_upgrade_database},
      {"primer-usuario",
       "Crea el primer usuario de Horalis (--cuenta) en una base sin usuarios, activo y con todos los "
       "accesos; su clave se pide dos veces sin eco. Si el usuario ya existe, no cambia nada y lo dice.",
       {"--servidor", "--base", "--cuenta"}, false, check_first_user_command, run_first_user},
      {"usuario-agregar",
       "Agrega el usuario --cuenta, activo y con acceso al sistema, sin otros accesos; su clave se pide "
       "dos veces sin eco. Requiere el acceso acc_config_horalis, como las demás órdenes usuario-.",
       {"--usuario", "--servidor", "--base", "--cuenta"}, true, check_user_command, run_add_user},
      {"usuario-clave", "Cambia la clave del usuario --cuenta; la clave nueva se pide dos veces sin eco.",
       {"--usuario", "--servidor", "--base", "--cuenta"}, true, check_user_command, run_set_password},
      {"usuario-accesos",
       "Da (--dar) o quita (--quitar) accesos al usuario --cuenta y fija las secciones que ve "
       "(--secciones), todo junto o nada.",
       {"--usuario", "--servidor", "--base", "--cuenta", "--dar", "--quitar", "--secciones"}, true,
       check_rights_command, run_edit_rights},
      {"usuario-desactivar", "Desactiva el usuario --cuenta: ya no puede ingresar. Sus registros se conservan.",
       {"--usuario", "--servidor", "--base", "--cuenta"}, true, check_user_command, run_deactivate_user},
  };
  return table;
}

// A linear search by exact name that returns nullptr for an unknown command. The pointer refers
// into the static table, so it stays valid for the life of the program.
const CommandSpec* find_command(std::string_view name) {
  for (const CommandSpec& command : command_table())
    if (command.name == name) return &command;
  return nullptr;
}

const std::vector<ExitStatusSpec>& exit_status_table() {
  // The statuses every command shares, listed in the order the help and manual show them.
  // kNothingToImport is only given by importar.
  static const std::vector<ExitStatusSpec> table = {
      {0, "todo salió bien."},
      {kFailed,
       "algo falló (credenciales, acceso, archivo, sentencia, líneas de marcas rechazadas, un error "
       "inesperado). Un listado en el que falló una sentencia no se escribe."},
      {kBadCommandLine, "la línea de órdenes es incorrecta."},
      {kNothingToImport,
       "importar: no había archivo de marcas que importar (ni uno a medio importar); una tarea "
       "programada puede tomarlo como éxito."},
  };
  return table;
}

}  // namespace horalisctl
