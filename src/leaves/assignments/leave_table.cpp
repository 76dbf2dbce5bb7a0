/*
 * Keeps one employee's leaves in a scratch table for the list screen. create_leave_table lays out
 * the table and its index, and fill_leave_table empties it and appends one row per leave through
 * put_leave. The list then reads the current row back through current_leave_number, listed_leave
 * and leave_list_line. Texts go in converted to the console's page and come back trimmed and in
 * Windows-1252, so listed_leave returns only the number, dates, start hour and type code the table
 * holds, plus the rut the caller passes.
 */
#include "leaves/assignments/leave_table.h"

#include <utility>

#include "platform/text/trim.h"
#include "shell/file_names.h"

namespace leaves {

using platform::Field;
using platform::Oem;
using platform::Status;
using namespace platform::literals;

namespace {

// Column widths of the table; kHeadingWidth is both the width the heading is fitted to and the
// width of the blank line shown past the last row.
constexpr int kNumberWidth = 12;
constexpr int kHourWidth = 5;
constexpr int kCodeWidth = 4;
constexpr int kDescriptionWidth = 40;
constexpr std::size_t kHeadingWidth = 67;

}  // namespace

platform::Result<std::unique_ptr<platform::ScratchTable>> create_leave_table(const std::string& folder) {
  platform::ScratchTableSpec layout;
  layout.table_path = shell::NOMARCH("dbf", folder);
  layout.index_path = shell::NOMARCH("ntx", folder);
  layout.alias = "PERMISOS";
  layout.fields = {Field::numeric("N_PERMISO", kNumberWidth), Field::date("F_INICIO"),
                   Field::character("C_HORA_INI", kHourWidth), Field::date("F_FIN"),
                   Field::character("CODI_PERMI", kCodeWidth), Field::character("DESCRIP", kDescriptionWidth)};
  // Rows are keyed by the start date in compact form, matching the Dtos(F_INICIO) expression given
  // beside the key function.
  layout.index = {"Dtos(F_INICIO)", [](const platform::ScratchRecord& row) { return row.date("F_INICIO").compact(); },
                  true};
  return platform::ScratchTable::create(std::move(layout));
}

Status put_leave(platform::ScratchTable& table, const Leave& leave, const Oem& description) {
  // Each column is written in turn and the first failure stops the rest, so a failed put can leave
  // the row partly written.
  if (Status put = table.replace("N_PERMISO", leave.number); !put) return put;
  if (Status put = table.replace("F_INICIO", leave.start_date); !put) return put;
  if (Status put = table.replace("C_HORA_INI", platform::to_oem(leave.start_hour)); !put) return put;
  if (Status put = table.replace("F_FIN", leave.end_date); !put) return put;
  if (Status put = table.replace("CODI_PERMI", platform::to_oem(leave.type_code)); !put) return put;
  return table.replace("DESCRIP", description);
}

Status fill_leave_table(platform::ScratchTable& table, const std::vector<Leave>& leaves) {
  // Zapping first makes a refill replace the list rather than add to it; an empty vector leaves an
  // empty table.
  if (Status emptied = table.zap(); !emptied) return emptied;
  for (const Leave& leave : leaves) {
    if (Status added = table.append(); !added) return added;
    if (Status put = put_leave(table, leave, platform::to_oem(leave.type_description)); !put) return put;
  }
  // Appending leaves the last row current, so going to the top makes the list start at its first
  // row.
  table.go_top();
  return {};
}

long long current_leave_number(const platform::ScratchTable& table) {
  // An empty table has no row to read, so 0 stands for no leave, the same number a leave has
  // before it is stored.
  return table.count() == 0 ? 0 : static_cast<long long>(table.number("N_PERMISO"));
}

Leave listed_leave(const platform::ScratchTable& table, const std::string& rut) {
  Leave leave;
  leave.number = current_leave_number(table);
  leave.rut = rut;
  leave.start_date = table.date("F_INICIO");
  // Fixed-width character columns come back padded with blanks; trimming on the right gives back
  // the hour and code as typed.
  leave.start_hour = platform::trim_right(platform::to_ansi(table.text("C_HORA_INI")));
  leave.end_date = table.date("F_FIN");
  leave.type_code = platform::trim_right(platform::to_ansi(table.text("CODI_PERMI")));
  return leave;
}

Oem leave_list_heading() { return "F.inicio   F.Final    Cod. Descripción"_oem.fit(kHeadingWidth); }

Oem leave_list_line(const platform::ScratchTable& table) {
  // Past the last row the line is blanks of the heading's width, so rows under a short list show
  // empty rather than repeating a row.
  if (table.eof()) return Oem::blanks(kHeadingWidth);
  return platform::to_oem(table.date("F_INICIO").dmy() + " " + table.date("F_FIN").dmy() + " ") +
         table.text("CODI_PERMI") + " "_oem + table.text("DESCRIP");
}

}  // namespace leaves
