/*
 * Builds the scratch table OPERARIO behind the browser's list and reads it back.
 * create_employee_table gives the table seven fields and an index keyed by spanish_order_key of
 * NOMBRE. fill_employee_table empties the table and appends one record per query row through
 * copy_row, then returns to the top. current_employee and employee_list_line both read the current
 * record, so they follow the grid's cursor.
 */
#include "employees/browser/employee_list.h"

#include <utility>
#include <vector>

#include "platform/text/spanish_order.h"
#include "shell/file_names.h"

namespace employees {
namespace {

using platform::Field;
using platform::Oem;
using platform::Status;
using platform::to_oem;
using namespace platform::literals;

// NOMBRE, SECCION and LUGAR all take this width; the list line shows less of each.
constexpr int kNameWidth = 40;
// The clock code holds the employee code in six digits, so the column keeps all six.
constexpr int kCodeWidth = 6;

// Shown in the list: how much of each text fits its column.
constexpr std::size_t kNameShown = 34;
constexpr std::size_t kSectionShown = 25;
constexpr std::size_t kPlaceShown = 20;

// CODI_OPER is numeric with six digits and no decimals.
std::vector<Field> employee_fields() {
  return {Field::character("RUT", 8),
          Field::character("DIGITO", 1),
          Field::character("NOMBRE", kNameWidth),
          Field::character("SECCION", kNameWidth),
          Field::character("LUGAR", kNameWidth),
          Field::logical("L_ACTIVO"),
          Field::numeric("CODI_OPER", kCodeWidth, 0)};
}

// Appends a blank record, then fills it column by column. The first replace that fails returns its
// status at once.
Status copy_row(platform::ScratchTable& table, const db::Row& row) {
  if (Status added = table.append(); !added) return added;
  // Pairs each table column with the query column it copies, for example NOMBRE from nom_oper.
  constexpr std::pair<const char*, const char*> kTexts[] = {{"RUT", "rut"},
                                                            {"DIGITO", "digito_verif"},
                                                            {"NOMBRE", "nom_oper"},
                                                            {"SECCION", "seccion_trabajo"},
                                                            {"LUGAR", "lugar_trabajo"}};
  for (const auto& [column, source] : kTexts)
    if (Status copied = table.replace(column, to_oem(row.FieldGet(source).as_text())); !copied) return copied;
  if (Status copied = table.replace("L_ACTIVO", row.FieldGet("ope_activo").as_bool()); !copied) return copied;
  return table.replace("CODI_OPER", row.FieldGet("codi_oper").as_number().value());
}

}  // namespace

// Both paths come from NOMARCH2 in the same folder, one with "dbf" and one with "ntx".
platform::Result<std::unique_ptr<platform::ScratchTable>> create_employee_table(const std::string& folder) {
  platform::ScratchTableSpec layout;
  // The folder goes to the name routine so that the names it tries are tested where the files go.
  layout.table_path = shell::NOMARCH2("dbf", folder);
  layout.index_path = shell::NOMARCH2("ntx", folder);
  layout.alias = "OPERARIO";
  layout.fields = employee_fields();
  // Upper(NOMBRE) in the server's Spanish order, so that the list agrees with the listings.
  layout.index = {"Upper(NOMBRE)",
                [](const platform::ScratchRecord& row) { return platform::spanish_order_key(row.text("NOMBRE")); }};
  return platform::ScratchTable::create(std::move(layout));
}

Status fill_employee_table(platform::ScratchTable& table, db::ResultSet& rows) {
  // Zapping first means that a reload keeps no rows from the previous search. Query rows are read
  // from 1 to LastRec.
  if (Status emptied = table.zap(); !emptied) return emptied;
  for (long n = 1; n <= rows.LastRec(); ++n)
    if (Status copied = copy_row(table, rows.GetRow(n)); !copied) return copied;
  // Leaves the cursor on the first record in index order.
  table.go_top();
  return {};
}

// RUT and DIGITO go back to ANSI for the screens that take them, while the name stays in the
// console page.
CurrentEmployee current_employee(const platform::ScratchTable& table) {
  CurrentEmployee employee;
  employee.rut = platform::to_ansi(table.text("RUT"));
  employee.digit = platform::to_ansi(table.text("DIGITO"));
  employee.name = table.text("NOMBRE");
  employee.code = static_cast<long long>(table.number("CODI_OPER"));
  return employee;
}

Oem employee_list_heading() {
  return "RUT        Nombre                             Sección de Trabajo        Lugar de Trabajo    "_oem;
}

// The pieces are RUT 8, "-", digit 1, a blank, up to 34 of the name, a blank, up to 25 of the
// section, a blank and up to 20 of the place: 8+1+1+1+34+1+25+1+20 = 92.
Oem employee_list_line(const platform::ScratchTable& table) {
  return table.text("RUT") + "-"_oem + table.text("DIGITO") + " "_oem + table.text("NOMBRE").substr(0, kNameShown) +
         " "_oem + table.text("SECCION").substr(0, kSectionShown) + " "_oem +
         table.text("LUGAR").substr(0, kPlaceShown);
}

}  // namespace employees
