#include "shell/access_rights.h"

#include <functional>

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

// What the catalogue says of a right: "S" switched on, "N" off, nothing when it has no row.
constexpr db::SqlText kSwitch = "(select if(l_activo, 'S', 'N') from nombre_accesos where cod_acceso = ? limit 1)";

RightCheck right_in(const db::Row& row, const char* switch_column, const char* grant_column) {
  // A NULL text reads as blanks.
  const std::string state = platform::trim(row.FieldGet(switch_column).as_text());
  if (state.empty()) return RightCheck::kUnknownRight;
  if (state != "S") return RightCheck::kSwitchedOff;
  return row.FieldGet("l_full_accesos").as_bool() || row.FieldGet(grant_column).as_bool() ? RightCheck::kGranted
                                                                                           : RightCheck::kDenied;
}

// The catalogue and the user's row asked one after the other, as the merged statements ask them
// when those fail, so that a failure is told as it always was.
RightCheck check_right_in_parts(db::Server& server, const std::string& user, std::string_view right) {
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

// SISTEMA_PERMITE's answer to a check made.
bool granted(RightCheck check, bool show_refusal) {
  if (check == RightCheck::kGranted) return true;
  if (check == RightCheck::kQueryFailed) session().OSERVER.Error();
  // A user without the right is told only when the caller asks; every other refusal is a
  // problem of the system that the user must hear of.
  if (check != RightCheck::kDenied || show_refusal) MSGBOX2(right_check_message(check));
  return false;
}

// CTR_AUTOASIGNACION's answer once the user's own employee is known (code 0: none).
bool own_records_allowed(long long employee_code, const std::string& own_rut, std::string_view rut,
                         const std::function<bool()>& own_records_right) {
  if (employee_code == 0) return true;
  const std::string own = pad_right(own_rut, kRutWidth);
  if (platform::trim(own).empty() || own != pad_right(rut, kRutWidth)) return true;
  return own_records_right();
}

}  // namespace

// The catalogue's switch and the user's grants in one statement: a user who is not there grants
// nothing.
RightCheck check_right(db::Server& server, const std::string& user, std::string_view right) {
  db::Sql statement("select ");
  statement.add(kSwitch, std::string(right));
  statement.add(" as activo, usuarios.l_full_accesos, usuarios.? as otorgado from (select 1) as uno"
                " left join usuarios on usuarios.usuario = ?",
                db::Ident(std::string(right)), user);
  auto result = server.Query(statement);
  if (result.NetErr()) {
    server.Error();
    return check_right_in_parts(server, user, right);
  }
  return right_in(result.GetRow(1), "activo", "otorgado");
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
  return granted(check_right(session().OSERVER, session().COD_USUARIO, right), show_refusal);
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
  const std::string own_rut = employee.GetRow(1).FieldGet("rut").as_text();
  employee.Destroy();
  return own_records_allowed(employee_code, own_rut, rut, [] { return SISTEMA_PERMITE(kRightOwnRecords); });
}

// Both checks' rows in one statement; when it fails, the two checks ask on their own, so that a
// failure is told (or not) as it always was.
bool may_change_employee(std::string_view right, std::string_view rut) {
  auto& server = session().OSERVER;
  db::Sql statement("select ");
  statement.add(kSwitch, std::string(right));
  statement.add(" as activo, ");
  statement.add(kSwitch, std::string(kRightOwnRecords));
  statement.add(" as propio_activo, usuarios.l_full_accesos, usuarios.? as otorgado, usuarios.? as propio,"
                " usuarios.codi_oper_horalis,"
                " (select rut from operario where codi_oper = usuarios.codi_oper_horalis limit 1) as rut_propio"
                " from (select 1) as uno left join usuarios on usuarios.usuario = ?",
                db::Ident(std::string(right)), db::Ident(kRightOwnRecords), session().COD_USUARIO);
  auto result = server.Query(statement);
  if (result.NetErr()) {
    server.Error();
    return SISTEMA_PERMITE(right) && CTR_AUTOASIGNACION(rut);
  }
  const db::Row row = result.GetRow(1);
  if (!granted(right_in(row, "activo", "otorgado"), true)) return false;
  return own_records_allowed(row.FieldGet("codi_oper_horalis").as_number().integer(),
                             row.FieldGet("rut_propio").as_text(), rut,
                             [&row] { return granted(right_in(row, "propio_activo", "propio"), true); });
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
