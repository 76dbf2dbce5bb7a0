// horalisctl crear-base, revisar-base, actualizar-base and primer-usuario: from an empty server
// to the first log-in, and an older database brought up to date. They work with the server addresses and the account of horalis.ini, not as a Horalis
// user (there may be none yet).
#include <iostream>

#include "admin/database_check.h"
#include "admin/database_creation.h"
#include "admin/upgrade_scripts.h"
#include "admin/user_changes.h"
#include "commands.h"
#include "messages.h"
#include "change_report.h"
#include "new_password.h"
#include "platform/text/codepage.h"
#include "secret_prompt.h"
#include "shell/session.h"
#include "shell/settings.h"

namespace horalisctl {
namespace {

// An empty --base falls back to shell::kDatabaseName.
std::string database_of(const Options& options) {
  return options.database.empty() ? std::string(shell::kDatabaseName) : options.database;
}

// horalis.ini into the session; why not (UTF-8), or empty.
std::string load_settings() {
  // On failure the session keeps its previous settings. On success they are replaced as a whole,
  // and later steps read addresses and credentials from them.
  auto loaded = shell::load_settings();
  if (!loaded.settings) return utf8(loaded.error);
  shell::session().settings = *loaded.settings;
  return "";
}

const std::string& server_address(const Options& options) {
  // options.connection counts from 1, so connection 1 picks servers[0]. There is no bounds check
  // here; kAnyServer is refused by check_server_choice first.
  return shell::session().settings.servers[static_cast<std::size_t>(options.connection - 1)];
}

// The session's connection as the account of horalis.ini, in the company's database; why not.
std::string connect_as_program(const Options& options, bool select_database) {
  auto& s = shell::session();
  // An empty address is refused before any attempt to connect.
  if (server_address(options).empty()) return "horalis.ini no da la dirección de ese servidor";
  if (!shell::connect_server(options.connection))
    return "No se puede conectar con servidor " + server_address(options) + ": " + utf8(s.OSERVER.Error());
  // revisar-base passes false. A missing database then doesn't stop the connection and is left to
  // check_database, which has a kMissingDatabase finding for it.
  if (select_database && !s.OSERVER.SelectDB(database_of(options)))
    return "No se puede conectar con base de datos " + database_of(options) + ": " + utf8(s.OSERVER.Error());
  return "";
}

std::string describe(const admin::Finding& finding) {
  using Kind = admin::Finding::Kind;
  // One sentence per finding kind. detail carries the database name or the charset found.
  switch (finding.kind) {
    case Kind::kMissingDatabase: return "No existe la base de datos " + finding.detail;
    case Kind::kMissingTable: return "Falta la tabla " + finding.table;
    case Kind::kMissingColumn: return "Falta la columna " + finding.table + "." + finding.column;
    case Kind::kNoPrimaryKey:
      return "La tabla " + finding.table + " no tiene clave primaria (la agrega horalisctl actualizar-base)";
    case Kind::kTableCharset: return "La tabla " + finding.table + " no está en latin1 (" + finding.detail + ")";
    case Kind::kColumnCharset:
      return "La columna " + finding.table + "." + finding.column + " no está en latin1 (" + finding.detail + ")";
  }
  return "";
}

// The check of the database the session is connected to; its exit status.
int report_check(const Options& options) {
  auto& server = shell::session().OSERVER;
  const admin::CheckResult check = admin::check_database(server, database_of(options));
  // check.read is false when the check itself could not query the server. In that case the
  // server's error is reported instead of findings.
  if (!check.read) return fail("Error: " + utf8(server.Error()));
  if (check.findings.empty()) {
    std::cout << "La base de datos " << database_of(options) << " tiene todas las tablas y columnas que Horalis lee ("
              << admin::company_schema().tables.size() << " tablas), con sus claves primarias, en latin1\n";
    return 0;
  }
  for (const admin::Finding& finding : check.findings) std::cout << describe(finding) << "\n";
  // Every finding is printed to standard output first, then one failure follows with their count,
  // such as "(3)" for three findings.
  return fail("a la base de datos " + database_of(options) + " le falta lo que se indica (" +
              std::to_string(check.findings.size()) + "); crear-base agrega las tablas que faltan y "
              "actualizar-base las columnas y claves de las actualizaciones");
}

void report_creation(const admin::Creation& creation, const Options& options) {
  const auto& settings = shell::session().settings;
  if (creation.database_made) std::cout << "Base de datos " << database_of(options) << " creada en latin1\n";
  for (const std::string& table : creation.tables_made) std::cout << "Tabla " << table << " creada\n";
  for (const std::string& table : creation.tables_filled) std::cout << "Primeras filas de " << table << " guardadas\n";
  if (creation.account_made)
    std::cout << "Cuenta " << utf8(settings.db_user) << " creada, con acceso a " << database_of(options)
              << " desde cualquier puesto\n";
  else
    std::cout << "La cuenta " << utf8(settings.db_user) << " ya existe en el servidor; no se cambió\n";
  // changed() being false means creation made nothing new, so the run is reported as a no-op.
  if (!creation.changed())
    std::cout << "La base de datos " << database_of(options) << " ya existía con todas sus tablas; no se cambió nada\n";
}

// `server` connected as the server's administrator, whose password is asked here; why not.
std::string connect_as_administrator(const Options& options, db::Server& server) {
  if (server_address(options).empty()) return "horalis.ini no da la dirección de ese servidor";
  const std::string prompt = "Clave de " + options.administrator + " en el servidor " + server_address(options) + ": ";
  // The password is asked before connecting, and the prompt names the administrator account and
  // the server address.
  const std::string password = horalis::read_secret(prompt.c_str());
  // The session's I/O timeout is applied before New, so the connection attempt itself is bounded
  // by it.
  server.set_io_timeout(shell::session().settings.io_timeout_seconds);
  if (server.New(server_address(options), platform::utf8_to_ansi(options.administrator), platform::utf8_to_ansi(password)))
    return "";
  return "No se puede conectar con servidor " + server_address(options) + " como " + options.administrator + ": " +
         utf8(server.Error());
}

std::string check_server_choice(const Options& o) {
  // kAnyServer means no --servidor was given, and these commands need exactly one server.
  if (o.connection == kAnyServer) return "esta orden necesita un servidor: --servidor local, remoto1 o remoto2";
  return "";
}

}  // namespace

std::string check_database_command(const Options& o) { return check_server_choice(o); }

std::string check_first_user_command(const Options& o) {
  // --cuenta is checked before the server choice, so it is reported first.
  if (o.account.empty()) return "falta --cuenta";
  return check_server_choice(o);
}

int run_create_database(const Options& options) {
  // Settings come first, because both the administrator's server address and the program account
  // come from horalis.ini.
  if (std::string refused = load_settings(); !refused.empty()) return fail(refused);
  db::Server administrator;
  if (std::string refused = connect_as_administrator(options, administrator); !refused.empty()) return fail(refused);
  const auto& settings = shell::session().settings;
  const admin::Creation creation = admin::create_company_database(administrator, database_of(options),
                                                                  {settings.db_user, settings.db_password});
  // The report comes before the error check, so whatever was made before a failure is still
  // listed.
  report_creation(creation, options);
  if (!creation.error.empty()) return fail("Error: " + utf8(creation.error));

  // The program's own account must now reach everything it reads.
  if (std::string refused = connect_as_program(options, true); !refused.empty()) return fail(refused);
  return report_check(options);
}

int run_upgrade_database(const Options& options) {
  if (std::string refused = load_settings(); !refused.empty()) return fail(refused);
  db::Server administrator;
  if (std::string refused = connect_as_administrator(options, administrator); !refused.empty()) return fail(refused);
  // Each script that was applied is listed before any error. On failure the failing statement
  // follows the error on its own line.
  const admin::UpgradeRun run = admin::run_upgrades(administrator, database_of(options));
  for (const std::string& script : run.scripts_run) std::cout << "Aplicado " << script << "\n";
  if (!run.error.empty()) return fail("Error: " + utf8(run.error) + "\n" + utf8(run.failed_statement));
  // After the upgrade the database is checked as the program's own account, the way revisar-base
  // would check it.
  if (std::string refused = connect_as_program(options, true); !refused.empty()) return fail(refused);
  return report_check(options);
}

int run_check_database(const Options& options) {
  if (std::string refused = load_settings(); !refused.empty()) return fail(refused);
  // The database is not selected here; report_check names it to check_database itself.
  if (std::string refused = connect_as_program(options, false); !refused.empty()) return fail(refused);
  return report_check(options);
}

int run_first_user(const Options& options) {
  if (std::string refused = load_settings(); !refused.empty()) return fail(refused);
  if (std::string refused = connect_as_program(options, true); !refused.empty()) return fail(refused);
  auto& server = shell::session().OSERVER;
  const std::string account = platform::utf8_to_ansi(options.account);
  const auto exists = admin::user_exists(server, account);
  // Both queries run before either result is used. If either fails, the server's last error is
  // reported.
  const auto others = admin::any_user(server);
  if (!exists || !others) return fail("Error: " + utf8(server.Error()));
  // An existing account is not an error: it returns 0, as kAlreadyThere does in report_change.
  if (*exists) {
    std::cout << "El usuario " << options.account << " ya existe; no se cambió nada\n";
    return 0;
  }
  // Any other existing user refuses the command, since only usuario-agregar adds users beyond the
  // first.
  if (*others) return fail("la base de datos ya tiene usuarios: agréguelo con horalisctl usuario-agregar");
  // The password is asked only after every check has passed. A refused password returns kFailed
  // with no message of its own here.
  const auto password = ask_new_password();
  if (!password) return kFailed;
  // report_change turns the result of add_first_user into the message and the exit status.
  return report_change(admin::add_first_user(server, account, *password), options.account,
                       "creado con todos los accesos");
}

}  // namespace horalisctl
