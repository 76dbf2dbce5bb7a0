#include "shell/access_rights.h"

#include "db/sql.h"
#include "platform/console.h"
#include "shell/dialogs.h"
#include "shell/session.h"
#include "shell/text_routines.h"

namespace shell {

using namespace platform::literals;

namespace {

constexpr const char* kCannotReadUsers = "ERROR: No se puede conectar a usuarios";

// The width of `operario.rut`, to which both RUTs are compared.
constexpr std::size_t kRutWidth = 8;

bool right_switched_on(std::string_view right) {
  auto& server = session().OSERVER;
  auto result = server.Query(db::Sql("select l_activo from nombre_accesos where cod_acceso = ?", std::string(right)));
  if (result.NetErr()) {
    server.Error();
    MSGBOX2(kCannotReadUsers);
    return false;
  }
  if (result.LastRec() == 0) {
    MSGBOX2("Acceso inexistente - Consulte con el administrador del sistema");
    return false;
  }
  if (!result.GetRow(1).FieldGet(1).as_bool()) {
    MSGBOX2("Acceso desactivado para todos los usuarios");
    return false;
  }
  return true;
}

}  // namespace

bool SISTEMA_PERMITE(std::string_view right, bool show_refusal) {
  if (!right_switched_on(right)) return false;
  auto& server = session().OSERVER;
  auto result = server.Query(db::Sql("select l_full_accesos, ? from usuarios where usuario = ?",
                                     db::Ident(std::string(right)), session().COD_USUARIO));
  if (result.NetErr()) {
    server.Error();
    MSGBOX2(kCannotReadUsers);
    return false;
  }
  const auto row = result.GetRow(1);
  const bool granted = row.FieldGet(1).as_bool() || row.FieldGet(2).as_bool();
  if (!granted && show_refusal) MSGBOX2(" - Acceso no permitido - ");
  result.Destroy();
  return granted;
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
  if (trim(own_rut).empty() || own_rut != pad_right(rut, kRutWidth)) return true;
  return SISTEMA_PERMITE(kRightOwnRecords);
}

bool PASSROOT() {
  auto& con = platform::console();
  const auto saved = con.save(15, 50, 19, 79);
  BOX(15, 50, 19, 79, "n/w");
  con.say(17, 51, "Ingrese password:"_oem, "n/w"_color);
  GetpassOptions options;
  options.row = 17;
  options.col = 68;
  options.color = "+w/w";
  options.show_cursor = true;
  const std::string typed = to_ansi(GETPASS(options));
  con.restore(saved);
  return supervisor_password_matches(session().settings, typed);
}

}  // namespace shell
