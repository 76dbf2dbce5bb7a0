#include "shell/user_checks.h"

#include "db/password_hash.h"
#include "db/sql.h"
#include "platform/base/clock.h"
#include "platform/text/codepage.h"
#include "platform/text/trim.h"
#include "shell/session.h"

namespace shell {

using namespace platform::literals;

const std::string_view kNewVersionMessage =
    "Existe una nueva versión de este sistema - debe actualizarla para continuar"_ansi;

UserCheck check_user(db::Server& server, const std::string& user, const std::string& password) {
  // Only the user code travels: the statement text may be logged by the server, and the
  // password's hash would be as good as the password there.
  auto result = server.Query(db::Sql("select * from usuarios where usuario = ?", user));
  if (result.NetErr()) return UserCheck::kQueryFailed;
  // The user code is the table's key: one row or none. The same answer for both refusals, so
  // that the log-in does not tell which user codes exist.
  if (result.LastRec() == 0) return UserCheck::kWrongPassword;
  const auto row = result.GetRow(1);
  // The column comes padded to its width; the empty password's hash is empty.
  const std::string stored_hash = platform::trim_right(row.FieldGet("clave").as_text());
  if (!db::password_matches_hash(password, stored_hash)) return UserCheck::kWrongPassword;
  if (!row.FieldGet("l_activo").as_bool()) return UserCheck::kInactive;
  if (!row.FieldGet("acc_sistema_horalis3").as_bool()) return UserCheck::kNotAuthorised;
  return UserCheck::kAccepted;
}

std::string user_check_message(UserCheck check) {
  switch (check) {
    case UserCheck::kAccepted: return "";
    case UserCheck::kQueryFailed: return "Error al validar usuario";
    case UserCheck::kWrongPassword: return "Usuario y/o password incorrecto";
    case UserCheck::kInactive: return "ERROR: Usuario no activo en el sistema";
    case UserCheck::kNotAuthorised: return "ERROR: Usuario no autorizado para ingresar al sistema";
  }
  return "";
}

VersionCheck check_version_stamp(db::Server& server) {
  auto result = server.Query(db::Sql("select version_sistema_horalis from paramet"));
  if (result.NetErr()) return VersionCheck::kQueryFailed;
  if (result.LastRec() == 0) return VersionCheck::kOtherVersion;
  // The stored stamp may be longer or padded: its first ten characters decide.
  const std::string stored = result.GetRow(1).FieldGet(1).as_text();
  const std::string stamp = VERSIONEXE();
  return stored.compare(0, stamp.size(), stamp) == 0 ? VersionCheck::kPasses : VersionCheck::kOtherVersion;
}

bool insert_login_row(db::Server& server, const std::string& user, const std::string& action) {
  auto& clock = platform::clock();
  const std::string moment = clock.today().dmy_short() + "  " + clock.hhmm();
  auto result =
      server.Query(db::Sql("insert into accesos (usuario, acceso, accion) values (?, ?, ?)", user, moment, action));
  if (!result.NetErr()) return true;
  server.Error();
  return false;
}

}  // namespace shell
