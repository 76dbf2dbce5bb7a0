/*
 * Reads from the database which employees an attendance listing covers and what their heading
 * shows. Both listing queries start from listable_employees, which limits the rows to the sections
 * the user may see, then append their own restriction and hand the statement to employees_of,
 * which turns each row into an Employee of RUT and code. heading_names reads the names and
 * companies of a whole group in one statement, and listed_employee_name reads one name at a time.
 */
#include "attendance/listing/listing_employees.h"

#include "db/sql.h"
#include "shell/error_report.h"
#include "shell/queries.h"
#include "platform/text/trim.h"
#include "shell/user_sections.h"

namespace attendance {

namespace {

// The employees a listing may cover: active, under attendance control, in a visible section.
db::Sql listable_employees(std::string_view user) {
  // Every listing query starts from this statement, and callers extend it with add, so each clause
  // they append has to begin with " and".
  db::Sql statement("select rut, codi_oper from operario where ope_activo and l_ctrl_presencial");
  shell::add_visible_section_condition(statement, db::Ident("codi_seccion"), user);
  return statement;
}

// Runs the statement and keeps each row as an Employee in the order the rows arrive; a failed
// query gives nothing, never a partial list.
std::optional<std::vector<Employee>> employees_of(db::Server& server, const db::Sql& statement,
                                                  const shell::ErrorReport& report) {
  auto result = shell::query_or_report(server, report, statement);
  if (!result) return std::nullopt;
  std::vector<Employee> employees;
  for (; !result->Eof(); result->Skip()) {
    const db::Row row = result->GetRow();
    employees.push_back({row.FieldGet("rut").as_text(), row.FieldGet("codi_oper").as_number().integer()});
  }
  return employees;
}

}  // namespace

std::optional<std::vector<Employee>> group_listing_employees(db::Server& server, std::string_view user,
                                                             std::string_view section, const shell::ErrorReport& report) {
  db::Sql statement = listable_employees(user);
  // A blank or all-space section leaves every visible section in the listing; otherwise the
  // trimmed code is bound as the only section.
  if (!platform::trim(section).empty()) statement.add(" and codi_seccion = ?", platform::trim(section));
  statement.add(" order by nom_oper");
  return employees_of(server, statement, report);
}

std::optional<std::vector<Employee>> listable_employee(db::Server& server, std::string_view user,
                                                       std::string_view rut, const shell::ErrorReport& report) {
  db::Sql statement = listable_employees(user);
  statement.add(" and rut = ?", std::string(rut));
  return employees_of(server, statement, report);
}

std::optional<std::map<std::string, HeadingNames>> heading_names(db::Server& server, std::span<const Employee> employees) {
  std::map<std::string, HeadingNames> names;
  if (employees.empty()) return names;
  // The company as NOMBRE_EMPRESA joins it: the first group row of the employee's group.
  db::Sql statement(
      "select operario.rut, operario.nom_oper, (select tablas.nombre_aux from tablas where tablas.tipo_tabla = 4"
      " and tablas.codigo_tab = operario.codi_grupo limit 1) as nombre_aux from operario where operario.rut in (?",
      employees.front().rut);
  // The opening statement already bound the first RUT, so each further employee adds one
  // placeholder: three employees give "in (?, ?, ?)".
  for (std::size_t i = 1; i < employees.size(); ++i) statement.add(", ?", employees[i].rut);
  statement.add(")");
  auto result = shell::query_or_report(server, {}, statement);
  if (!result) return std::nullopt;
  // An employee whose RUT returns no row is simply absent from the map.
  for (; !result->Eof(); result->Skip()) {
    const db::Row row = result->GetRow();
    const db::Value company = row.FieldGet("nombre_aux");
    // A null company is stored as empty text instead of being read as a value.
    names[row.FieldGet("rut").as_text()] = {platform::to_oem(row.FieldGet("nom_oper").as_text()),
                                            company.is_none() ? std::string() : company.as_text()};
  }
  return names;
}

platform::Oem listed_employee_name(db::Server& server, std::string_view rut, const shell::ErrorReport& report) {
  const auto name = shell::employee_name(server, rut);
  // A failed lookup is sent to `report` and gives empty text; only a successful lookup is
  // converted for the console.
  if (!name) {
    report(name.error());
    return {};
  }
  return platform::to_oem(name.value());
}

}  // namespace attendance
