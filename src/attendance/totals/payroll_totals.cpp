/*
 * Gathers the payroll totals for a listing request. It reads the listed employees, their names and
 * sections, and the leave types, then runs one listing evaluator over every employee in list
 * order. Each failure goes through a wrapping reporter that raises a flag as well as forwarding
 * the error. Because the evaluator reports day-level failures only through that reporter, the flag
 * is tested once after the loop. Any failure makes the whole result empty instead of partial.
 */
#include "attendance/totals/payroll_totals.h"

#include <map>

#include "attendance/period/read_ahead_day_evaluator.h"
#include "db/sql.h"
#include "platform/text/trim.h"
#include "shell/error_report.h"

namespace attendance {
namespace {

constexpr int kSectionTable = 7;  // `tipo_tabla` of the work sections

struct NameAndSection {
  std::string name;
  long long section = 0;
  std::string section_name;
};

// The names and sections of the listed employees, by RUT.
std::optional<std::map<std::string, NameAndSection>> names_and_sections(db::Server& server,
                                                                        const std::vector<Employee>& employees,
                                                                        const shell::ErrorReport& report) {
  std::map<std::string, NameAndSection> found;
  // An empty list returns an empty map without sending a statement, since the `in` list needs at
  // least one RUT.
  if (employees.empty()) return found;
  db::Sql statement(
      "select o.rut, o.nom_oper, o.codi_seccion, s.nombre_tab from operario o left join tablas s"
      " on s.tipo_tabla = ? and s.codigo_tab = o.codi_seccion where o.rut in (?",
      kSectionTable, employees.front().rut);
  // One placeholder per employee after the first, so a group of 3 gives "in (?, ?, ?)".
  for (std::size_t i = 1; i < employees.size(); ++i) statement.add(", ?", employees[i].rut);
  statement.add(")");
  auto result = shell::query_or_report(server, report, statement);
  if (!result) return std::nullopt;
  for (; !result->Eof(); result->Skip()) {
    const db::Row row = result->GetRow();
    // An employee with no `operario` row is absent from the map and keeps an empty name and
    // section 0 in the totals.
    found[row.FieldGet("rut").as_text()] = {platform::trim_right(row.FieldGet("nom_oper").as_text()),
                                            row.FieldGet("codi_seccion").as_number().integer(),
                                            platform::trim_right(row.FieldGet("nombre_tab").as_text())};
  }
  return found;
}

}  // namespace

std::optional<LeaveKinds> read_leave_kinds(db::Server& server, const shell::ErrorReport& report) {
  auto result = shell::query_or_report(
      server, report,
      db::Sql("select codi_permiso, desc_permiso, l_goce_sueldo from permisos_definicion order by codi_permiso"));
  if (!result) return std::nullopt;
  LeaveKinds kinds;
  for (; !result->Eof(); result->Skip()) {
    const db::Row row = result->GetRow();
    const std::string code = platform::trim_right(row.FieldGet("codi_permiso").as_text());
    const bool paid = row.FieldGet("l_goce_sueldo").as_bool();
    auto [at, added] = kinds.try_emplace(row.FieldGet("desc_permiso").as_text(), LeaveKind{code, paid});
    // Example: "Licencia" under P1 (paid) and P3 (unpaid) becomes codes "P1/P3", unpaid.
    if (!added) at->second = {at->second.codes + "/" + code, at->second.paid && paid};
  }
  return kinds;
}

std::optional<std::vector<EmployeeTotals>> payroll_totals(const ListingRequest& request, db::Server& server,
                                                          const shell::ErrorReport& report) {
  bool failed = false;
  // Keeps the first failure visible to the caller while recording that one happened, even when the
  // caller gave no reporter.
  const shell::ErrorReport noting = [&failed, &report](const std::string& error) {
    failed = true;
    if (report) report(error);
  };
  const auto employees = listed_employees(request, server, noting);
  if (!employees) return std::nullopt;
  const auto names = names_and_sections(server, *employees, noting);
  // Both reads run before the check, so both failures reach the report.
  const auto kinds = read_leave_kinds(server, noting);
  if (!names || !kinds) return std::nullopt;

  const auto evaluator = make_listing_day_evaluator(server, noting);
  std::vector<EmployeeTotals> all;
  for (std::size_t n = 0; n < employees->size(); ++n) {
    const Employee& employee = (*employees)[n];
    // A group read is started only at the employee where a new group begins; the other employees
    // are answered from what that read already holds.
    if (const auto group = group_starting_at(*evaluator, *employees, n, request.from, request.to); !group.empty())
      evaluator->begin_group(group, request.from, request.to);
    all.push_back(employee_period_totals(*evaluator, *kinds, employee, request.from, request.to));
    if (const auto found = names->find(employee.rut); found != names->end()) {
      all.back().name = found->second.name;
      all.back().section = found->second.section;
      all.back().section_name = found->second.section_name;
    }
  }
  // Day-level failures inside the evaluator never interrupt the loop; they are caught here.
  if (failed) return std::nullopt;
  return all;
}

}  // namespace attendance
