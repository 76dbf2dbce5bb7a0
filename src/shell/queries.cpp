/*
 * Thin query helpers over session().OSERVER. employee_name returns either the name or the server's
 * error text without touching the screen, and NOMBRE_EMPLEADO turns that failure into a message
 * box and converts a name to the console's page. SQL_SELECTARR copies a whole result set into a
 * vector of value arrays.
 */
#include "shell/queries.h"

#include "db/sql.h"
#include "platform/widgets/info_box.h"
#include "shell/dialogs.h"
#include "shell/session.h"

namespace shell {

platform::Result<std::string> employee_name(db::Server& server, std::string_view rut) {
  auto result = server.Query(db::Sql("select nom_oper from operario where rut = ?", std::string(rut)));
  if (result.NetErr()) return platform::Result<std::string>::failure(server.Error());
  // Only the first row is read; its nom_oper column is returned as text.
  return result.GetRow(1).FieldGet("nom_oper").as_text();
}

platform::Oem NOMBRE_EMPLEADO(std::string_view rut) {
  const auto name = employee_name(session().OSERVER, rut);
  if (!name) {
    MSGBOX2("Error:" + name.error());
    return {};
  }
  return platform::to_oem(name.value());
}

std::vector<RowArray> SQL_SELECTARR(const db::Sql& statement) {
  auto& server = session().OSERVER;
  auto result = server.Query(statement);
  if (result.NetErr()) {
    platform::info_box(platform::to_oem(server.Error()));
    platform::info_box(platform::to_oem(statement.pattern()));
    return {};
  }
  std::vector<RowArray> rows;
  // LastRec gives the row count, so the vector is sized once before the rows are copied.
  rows.reserve(static_cast<std::size_t>(result.LastRec()));
  while (!result.Eof()) {
    const auto row = result.GetRow();
    RowArray values;
    // Columns are numbered from 1, so the loop runs from 1 to FCount inclusive.
    for (int column = 1; column <= row.FCount(); ++column) values.push_back(row.FieldGet(column));
    rows.push_back(std::move(values));
    result.Skip();
  }
  result.Destroy();
  return rows;
}

}  // namespace shell
