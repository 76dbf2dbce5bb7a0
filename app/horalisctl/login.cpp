#include "login.h"
#include "messages.h"

#include <cstdlib>

#include "platform/text/ascii_case.h"
#include "platform/text/codepage.h"
#include "secret_prompt.h"
#include "shell/access_rights.h"
#include "shell/session.h"
#include "shell/settings.h"
#include "platform/text/trim.h"
#include "shell/user_checks.h"

namespace horalisctl {
namespace {

std::string connect(const Options& options) {
  auto& s = shell::session();
  const std::string& address = s.settings.servers[static_cast<std::size_t>(options.connection - 1)];
  if (!shell::connect_server(options.connection))
    return "No se puede conectar con servidor (" + address + "): " + utf8(s.OSERVER.Error());
  if (!s.OSERVER.SelectDB(s.database))
    return "No se puede conectar con base de datos " + s.database + ": " + utf8(s.OSERVER.Error());
  return "";
}

std::string check_version() {
  switch (shell::check_version_stamp(shell::session().OSERVER)) {
    case shell::VersionCheck::kPasses: return "";
    case shell::VersionCheck::kQueryFailed: return "ERROR==>" + utf8(shell::session().OSERVER.Error());
    case shell::VersionCheck::kOtherVersion: return utf8(std::string(shell::kNewVersionMessage));
  }
  return "";
}

}  // namespace

std::string read_password() {
  if (const char* from_environment = std::getenv("HORALIS_CLAVE")) return from_environment;
  return horalis::read_secret("Clave: ");
}

std::string open_session(const Options& options, const std::string& password) {
  auto loaded = shell::load_settings();
  if (!loaded.settings) return utf8(loaded.error);
  auto& s = shell::session();
  s.settings = *loaded.settings;
  if (std::string error = connect(options); !error.empty()) return error;

  const std::string user = platform::trim(platform::utf8_to_ansi(options.user));
  const shell::UserCheck check = shell::check_user(s.OSERVER, user, platform::utf8_to_ansi(password));
  if (check == shell::UserCheck::kQueryFailed)
    return utf8(shell::user_check_message(check)) + ": " + utf8(s.OSERVER.Error());
  if (check != shell::UserCheck::kAccepted) return utf8(shell::user_check_message(check));
  s.COD_USUARIO = platform::ascii_lower(user);

  if (std::string error = check_version(); !error.empty()) return error;
  // The audit row says which unattended command logged in.
  const std::string action = std::string("Ingreso horalisctl ") + (options.command == Command::kImport ? "importar" : "listado");
  if (!shell::insert_login_row(s.OSERVER, s.COD_USUARIO, action))
    return "Error al registrar su ingreso - reintente nuevamente";
  return "";
}

bool user_holds(const char* right, std::string& error) {
  auto& s = shell::session();
  const shell::RightCheck check = shell::check_right(s.OSERVER, s.COD_USUARIO, right);
  if (check == shell::RightCheck::kGranted) return true;
  error = platform::ansi_to_utf8(shell::right_check_message(check));
  if (check == shell::RightCheck::kQueryFailed) error += ": " + utf8(s.OSERVER.Error());
  error += std::string(" (") + right + ")";
  return false;
}

}  // namespace horalisctl
