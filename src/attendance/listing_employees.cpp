/*
 * Reads the active employees under presence control in the sections the user may see, optionally
 * narrowed to one section and ordered by nom_oper, and gives a listed employee's name converted
 * with to_oem. Both pass a failed read to `report`: the list then comes back as nothing and the
 * name as empty.
 */
#include "attendance/listing_employees.h"

#include "db/sql.h"
#include "shell/queries.h"
#include "shell/text_routines.h"

namespace attendance {

std::optional<std::vector<Employee>> group_listing_employees(db::Server& server, std::string_view user,
                                                             std::string_view section, const ErrorReport& report) {
  // A section is visible when its code occurs anywhere in the user's list of codes.
  db::Sql statement(
      "select rut, codi_oper from operario where ope_activo and l_ctrl_presencial"
      " and instr((select acc_seccion_horalis from usuarios where usuario = ?), codi_seccion) > 0",
      user);
  // A section of only blanks adds no filter, so every visible section is listed; the statement
  // compares the trimmed code.
  if (!shell::trim(section).empty()) statement.add(" and codi_seccion = ?", shell::trim(section));
  statement.add(" order by nom_oper");

  auto result = query_or_report(server, report, statement);
  if (!result) return std::nullopt;
  std::vector<Employee> employees;
  for (; !result->Eof(); result->Skip()) {
    const db::Row row = result->GetRow();
    // Each employee keeps the RUT as text and codi_oper as an integer.
    employees.push_back({row.FieldGet("rut").as_text(), row.FieldGet("codi_oper").as_number().integer()});
  }
  return employees;
}

platform::Oem listed_employee_name(db::Server& server, std::string_view rut, const ErrorReport& report) {
  const auto name = shell::employee_name(server, rut);
  if (!name) {
    report(name.error());
    return {};
  }
  return platform::to_oem(name.value());
}

}  // namespace attendance
