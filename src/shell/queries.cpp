#include "shell/queries.h"

#include "db/sql.h"
#include "platform/info_box.h"
#include "shell/dialogs.h"
#include "shell/session.h"

namespace shell {

platform::Oem NOMBRE_EMPLEADO(std::string_view rut) {
  auto& server = session().OSERVER;
  auto result = server.Query(db::Sql("select nom_oper from operario where rut = ?", std::string(rut)));
  if (result.NetErr()) {
    MSGBOX2("Error:" + server.Error());
    return {};
  }
  const std::string name = result.GetRow(1).FieldGet("nom_oper").as_text();
  result.Destroy();
  return platform::to_oem(name);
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
  rows.reserve(static_cast<std::size_t>(result.LastRec()));
  while (!result.Eof()) {
    const auto row = result.GetRow();
    RowArray values;
    for (int column = 1; column <= row.FCount(); ++column) values.push_back(row.FieldGet(column));
    rows.push_back(std::move(values));
    result.Skip();
  }
  result.Destroy();
  return rows;
}

}  // namespace shell
