/*
 * Lays the totals out as one sheet for the grid, the spreadsheet and the CSV file. There are 17
 * fixed columns, then one column per distinct leave heading found in any employee, then the count
 * and the list of days to correct. The leave columns are collected from every employee before any
 * row is built, so every row has the same width. A row fills leave columns it does not use with
 * "0".
 */
#include "attendance/totals/totals_table.h"

#include <map>

#include "platform/text/codepage.h"

namespace attendance {
namespace {

using platform::CellKind;
using namespace platform::literals;

struct Column {
  const char* heading;  // UTF-8 in the source
  CellKind kind;
};

// The order here must match `fixed_cells`: 5 identity cells, the 4 sums, then the 8 day counts.
const std::vector<Column> kFixedColumns = {
    {"RUT", CellKind::kText},           {"Nombre", CellKind::kText},
    {"Sección", CellKind::kNumber},     {"Nombre sección", CellKind::kText},
    {"Código", CellKind::kNumber},      {"Presencia", CellKind::kDuration},
    {"Trabajo", CellKind::kDuration},   {"Atrasos", CellKind::kDuration},
    {"H.Extra", CellKind::kDuration},   {"Días con horario", CellKind::kNumber},
    {"Días trabajados", CellKind::kNumber}, {"Ausencias", CellKind::kNumber},
    {"Feriados", CellKind::kNumber},    {"Días permiso con goce", CellKind::kNumber},
    {"Días permiso sin goce", CellKind::kNumber}, {"Días horario extra", CellKind::kNumber},
    {"Días compensación", CellKind::kNumber},
};

std::string leave_heading(const LeaveDays& leave) {
  // Paid and unpaid kinds of one description get separate columns, because the heading includes
  // the pay status.
  return std::string("Permiso "_ansi) + leave.description + (leave.kind.paid ? " (con goce)" : " (sin goce)");
}

std::vector<std::string> fixed_cells(const EmployeeTotals& t) {
  const DayCounts& d = t.days;
  std::vector<std::string> cells = {t.employee.rut, t.name, std::to_string(t.section), t.section_name,
                                    std::to_string(t.employee.code)};
  cells.insert(cells.end(), t.sums.begin(), t.sums.end());
  for (int count : {d.scheduled, d.worked, d.absent, d.holidays, d.paid_leave, d.unpaid_leave, d.overtime,
                    d.compensation})
    cells.push_back(std::to_string(count));
  return cells;
}

}  // namespace

std::string correction_list(const std::vector<CorrectionDay>& corrections) {
  std::string list;
  // Dates come first and entries are joined with ", ", in the order stored.
  for (const CorrectionDay& c : corrections) list += (list.empty() ? "" : ", ") + c.day.dmy() + " " + c.reason;
  return list;
}

platform::Sheet totals_sheet(const std::vector<EmployeeTotals>& all) {
  platform::Sheet sheet;
  for (const Column& column : kFixedColumns) {
    sheet.headings.push_back(platform::utf8_to_ansi(column.heading));
    sheet.kinds.push_back(column.kind);
  }
  // A column per leave heading, in the order of the headings.
  std::map<std::string, std::size_t> leave_columns;
  for (const EmployeeTotals& t : all)
    for (const LeaveDays& leave : t.leaves) leave_columns.emplace(leave_heading(leave), 0);
  // The map orders headings alphabetically; with two headings they take columns 17 and 18, and the
  // correction columns become 19 and 20.
  for (auto& [heading, column] : leave_columns) {
    column = sheet.headings.size();
    sheet.headings.push_back(heading);
    sheet.kinds.push_back(CellKind::kNumber);
  }
  sheet.headings.emplace_back("Días a corregir"_ansi);
  sheet.kinds.push_back(CellKind::kNumber);
  sheet.headings.emplace_back("Fechas a corregir"_ansi);
  sheet.kinds.push_back(CellKind::kText);

  for (const EmployeeTotals& t : all) {
    std::vector<std::string> row = fixed_cells(t);
    // Sized up to the last leave column; the two correction cells are appended after it.
    row.resize(sheet.headings.size() - 2, "0");
    // `at` always finds the heading, because every leave was collected in the loop above.
    for (const LeaveDays& leave : t.leaves) row[leave_columns.at(leave_heading(leave))] = std::to_string(leave.days);
    row.push_back(std::to_string(t.corrections.size()));
    row.push_back(correction_list(t.corrections));
    sheet.rows.push_back(std::move(row));
  }
  return sheet;
}

}  // namespace attendance
