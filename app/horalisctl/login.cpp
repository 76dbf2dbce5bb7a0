#include "login.h"
#include "messages.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <iostream>
#include <map>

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

constexpr int kServerCount = 3;

// "remoto1 (servidor.empresa)": how the messages name server address `connection`.
std::string server_label(int connection) {
  static const char* const kNames[kServerCount] = {"local", "remoto1", "remoto2"};
  const std::string& address = shell::session().settings.servers[static_cast<std::size_t>(connection - 1)];
  return std::string(kNames[connection - 1]) + " (" + address + ")";
}

std::string check_version() {
  switch (shell::check_version_stamp(shell::session().OSERVER)) {
    case shell::VersionCheck::kPasses: return "";
    case shell::VersionCheck::kQueryFailed: return "ERROR==>" + utf8(shell::session().OSERVER.Error());
    case shell::VersionCheck::kOtherVersion: return utf8(std::string(shell::kNewVersionMessage));
  }
  return "";
}

struct Attempt {
  std::string refused;          // why there is no session (UTF-8); empty when there is one
  bool server_failed = false;   // the server did not answer or would not work: another may
};

// The log-in on server address `connection`: the connection, the database, the same user
// checks as the log-in screen, the version gate and the audit row.
Attempt log_in_on(int connection, const Options& options, const std::string& password) {
  auto& s = shell::session();
  // Only a server that does not answer sends the log-in on to the next one; a refused account or
  // certificate would be refused there too, and is worth saying as it is.
  if (!shell::connect_server(connection)) {
    const bool server_failed = s.OSERVER.connection_lost();
    return {"No se puede conectar con servidor " + server_label(connection) + ": " + utf8(s.OSERVER.Error()),
            server_failed};
  }
  if (!s.OSERVER.SelectDB(s.database)) {
    const bool server_failed = s.OSERVER.connection_lost();
    return {"No se puede conectar con base de datos " + s.database + ": " + utf8(s.OSERVER.Error()), server_failed};
  }

  const std::string user = platform::trim(platform::utf8_to_ansi(options.user));
  const shell::UserCheck check = shell::check_user(s.OSERVER, user, platform::utf8_to_ansi(password));
  if (check == shell::UserCheck::kQueryFailed) {
    // A cluster node cut off from the others answers but refuses every statement.
    const bool server_failed = s.OSERVER.connection_lost();
    return {utf8(shell::user_check_message(check)) + ": " + utf8(s.OSERVER.Error()), server_failed};
  }
  if (check != shell::UserCheck::kAccepted) return {utf8(shell::user_check_message(check))};
  s.COD_USUARIO = platform::ascii_lower(user);

  if (std::string error = check_version(); !error.empty()) return {error};
  // The audit row says which unattended command logged in.
  const std::string action = "Ingreso horalisctl " + options.command;
  if (!shell::insert_login_row(s.OSERVER, s.COD_USUARIO, action))
    return {"Error al registrar su ingreso - reintente nuevamente"};
  return {};
}

// --servidor auto: the servers of the settings in turn, passing over those without an address
// and those that do not answer; a refused account, certificate, user or password is the answer
// of every server alike.
std::string log_in_on_any(const Options& options, const std::string& password) {
  for (int connection = 1; connection <= kServerCount; ++connection) {
    if (shell::session().settings.servers[static_cast<std::size_t>(connection - 1)].empty()) continue;
    const Attempt attempt = log_in_on(connection, options, password);
    if (!attempt.server_failed) {
      if (attempt.refused.empty()) std::cerr << "horalisctl: servidor " << server_label(connection) << "\n";
      return attempt.refused;
    }
    std::cerr << "horalisctl: " << attempt.refused << "\n";
  }
  return "Ningún servidor de horalis.ini atiende";
}

// The password systemd hands a service (LoadCredential=horalis-clave:...): a file in a folder
// only the service can read, so that it appears neither in the unit nor in the process list.
std::optional<std::string> service_credential() {
  const char* folder = std::getenv("CREDENTIALS_DIRECTORY");
  if (folder == nullptr) return std::nullopt;
  std::ifstream file(std::string(folder) + "/horalis-clave", std::ios::binary);
  std::string password;
  if (!file || !std::getline(file, password)) return std::nullopt;
  if (!password.empty() && password.back() == '\r') password.pop_back();
  return password;
}

}  // namespace

std::string read_password() {
  if (const char* from_environment = std::getenv("HORALIS_CLAVE")) return from_environment;
  if (auto from_service = service_credential()) return *from_service;
  return horalis::read_secret("Clave: ");
}

std::string open_session(const Options& options, const std::string& password) {
  auto loaded = shell::load_settings();
  if (!loaded.settings) return utf8(loaded.error);
  shell::session().settings = *loaded.settings;
  if (options.connection == kAnyServer) return log_in_on_any(options, password);
  return log_in_on(options.connection, options, password).refused;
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
