#include "shell/access_rights.h"

#include "db/sql.h"
#include "platform/console/console.h"
#include "platform/console/screen_keeper.h"
#include "platform/text/trim.h"
#include "shell/dialogs.h"
#include "shell/session.h"
#include "shell/text_routines.h"

namespace shell {

using namespace platform::literals;

namespace {

constexpr const char* kCannotReadUsers = "ERROR: No se puede conectar a usuarios";

// The width of `operario.rut`, to which both RUTs are compared.
constexpr std::size_t kRutWidth = 8;

}  // namespace

RightCheck check_right(db::Server& server, const std::string& user, std::string_view right) {
  auto catalogue = server.Query(db::Sql("select l_activo from nombre_accesos where cod_acceso = ?", std::string(right)));
  if (catalogue.NetErr()) return RightCheck::kQueryFailed;
  if (catalogue.LastRec() == 0) return RightCheck::kUnknownRight;
  if (!catalogue.GetRow(1).FieldGet(1).as_bool()) return RightCheck::kSwitchedOff;
  auto result = server.Query(
      db::Sql("select l_full_accesos, ? from usuarios where usuario = ?", db::Ident(std::string(right)), user));
  if (result.NetErr()) return RightCheck::kQueryFailed;
  const auto row = result.GetRow(1);
  return row.FieldGet(1).as_bool() || row.FieldGet(2).as_bool() ? RightCheck::kGranted : RightCheck::kDenied;
}

std::string right_check_message(RightCheck check) {
  switch (check) {
    case RightCheck::kGranted: return "";
    case RightCheck::kDenied: return " - Acceso no permitido - ";
    case RightCheck::kSwitchedOff: return "Acceso desactivado para todos los usuarios";
    case RightCheck::kUnknownRight: return "Acceso inexistente - Consulte con el administrador del sistema";
    case RightCheck::kQueryFailed: return kCannotReadUsers;
  }
  return "";
}

bool SISTEMA_PERMITE(std::string_view right, bool show_refusal) {
  auto& server = session().OSERVER;
  const RightCheck check = check_right(server, session().COD_USUARIO, right);
  if (check == RightCheck::kGranted) return true;
  if (check == RightCheck::kQueryFailed) server.Error();
  // A user without the right is told only when the caller asks; every other refusal is a
  // problem of the system that the user must hear of.
  if (check != RightCheck::kDenied || show_refusal) MSGBOX2(right_check_message(check));
  return false;
}

bool CTR_AUTOASIGNACION(std::string_view rut) {
  auto& server = session().OSERVER;
  auto user = server.Query(db::Sql("select codi_oper_horalis from usuarios where usuario = ?", session().COD_USUARIO));
  if (user.NetErr()) {
    server.Error();
    return false;
  }
  const long long employee_code = user.GetRow(1).FieldGet(1).as_number().integer();
  if (employee_code == 0) return true;

  auto employee = server.Query(db::Sql("select rut from operario where codi_oper = ?", employee_code));
  if (employee.NetErr()) {
    server.Error();
    return false;
  }
  const std::string own_rut = pad_right(employee.GetRow(1).FieldGet("rut").as_text(), kRutWidth);
  employee.Destroy();
  if (platform::trim(own_rut).empty() || own_rut != pad_right(rut, kRutWidth)) return true;
  return SISTEMA_PERMITE(kRightOwnRecords);
}

bool PASSROOT() {
  auto& con = platform::console();
  platform::ScreenKeeper keeper(15, 50, 19, 79);
  BOX(15, 50, 19, 79, "n/w");
  con.say(17, 51, "Ingrese password:"_oem, "n/w"_color);
  GetpassOptions options;
  options.row = 17;
  options.col = 68;
  options.color = "+w/w";
  options.show_cursor = true;
  const std::string typed = to_ansi(GETPASS(options));
  return supervisor_password_matches(session().settings, typed);
}

}  // namespace shell
