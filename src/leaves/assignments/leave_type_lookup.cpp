#include "leaves/assignments/leave_type_lookup.h"

#include <optional>

#include "db/sql.h"
#include "shell/dialogs.h"
#include "shell/session.h"

namespace leaves {

using namespace platform::literals;

namespace {

// The type's row, or nothing when no type has the code or the statement failed.
std::optional<db::Row> leave_type(std::string_view code) {
  auto& server = shell::session().OSERVER;
  db::ResultSet rows = server.Query(
      db::Sql("select codi_permiso, desc_permiso, l_goce_sueldo from permisos_definicion where codi_permiso = ?",
              code));
  if (rows.NetErr()) {
    server.Error();  // read, so that the next statement starts without this failure
    return std::nullopt;
  }
  if (rows.LastRec() == 0) return std::nullopt;
  return rows.GetRow(1);
}

}  // namespace

bool EXISTEPERMISO(std::string_view code) {
  if (leave_type(code)) return true;
  shell::MSGBOX2("Código no existe"_ansi);
  return false;
}

platform::Oem NOMBRE_PERMISO(std::string_view code) {
  const auto row = leave_type(code);
  return row ? platform::to_oem(row->FieldGet("desc_permiso").as_text()) : platform::Oem{};
}

std::string ATRIBUTO_PERMISO(std::string_view code) {
  const auto row = leave_type(code);
  if (!row) return {};
  return std::string(row->FieldGet("l_goce_sueldo").as_bool() ? "Con goce de sueldo"_ansi : "Sín goce de sueldo"_ansi);
}

}  // namespace leaves
