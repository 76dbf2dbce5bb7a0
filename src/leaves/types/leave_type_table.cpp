/*
 * Creates and fills the scratch table behind the leave-type list: a table file and an index file
 * in the given folder, the index ordered as the server sorts descriptions in Spanish.
 * fill_leave_type_table empties the table and copies a result set row by row through
 * put_leave_type, which converts each text to the console's page. The heading and line functions
 * give the fixed-width texts the list draws.
 */
#include "leaves/types/leave_type_table.h"

#include <utility>

#include "platform/text/spanish_order.h"
#include "shell/file_names.h"

namespace leaves::types {

using platform::Field;
using platform::Oem;
using platform::Status;
using namespace platform::literals;

namespace {

constexpr int kCodeWidth = 4;
constexpr int kDescriptionWidth = 40;
// 4 for the code, 1 blank and 40 for the description make 45, so a line and the heading have the
// same width.
constexpr std::size_t kHeadingWidth = 45;

}  // namespace

platform::Result<std::unique_ptr<platform::ScratchTable>> create_leave_type_table(const std::string& folder) {
  platform::ScratchTableSpec layout;
  layout.table_path = shell::NOMARCH("dbf", folder);
  layout.index_path = shell::NOMARCH("ntx", folder);
  layout.alias = "DEF_PERMISO";
  layout.fields = {Field::character("CODIGO", kCodeWidth), Field::character("DESCRIP", kDescriptionWidth)};
  // In the server's Spanish order, as the first load brings the rows.
  layout.index = {"Upper(DESCRIP)",
                  [](const platform::ScratchRecord& row) { return platform::spanish_order_key(row.text("DESCRIP")); }};
  return platform::ScratchTable::create(std::move(layout));
}

Status put_leave_type(platform::ScratchTable& table, const std::string& code, const std::string& description) {
  if (Status put = table.replace("CODIGO", platform::to_oem(code)); !put) return put;
  return table.replace("DESCRIP", platform::to_oem(description));
}

Status fill_leave_type_table(platform::ScratchTable& table, db::ResultSet& rows) {
  if (Status emptied = table.zap(); !emptied) return emptied;
  // Result rows count from 1 to LastRec; a failed append or write stops the fill and leaves the
  // rows already copied.
  for (long n = 1; n <= rows.LastRec(); ++n) {
    const db::Row row = rows.GetRow(n);
    if (Status added = table.append(); !added) return added;
    if (Status put = put_leave_type(table, row.FieldGet("codi_permiso").as_text(), row.FieldGet("desc_permiso").as_text());
        !put)
      return put;
  }
  // Returns to the top, so the list opens on its first row.
  table.go_top();
  return {};
}

Oem leave_type_heading() { return "Cod. Descripción"_oem.fit(kHeadingWidth); }

Oem leave_type_line(const platform::ScratchTable& table) {
  // On an empty list the line is blanks of the heading's width.
  if (table.eof()) return Oem::blanks(kHeadingWidth);
  return table.text("CODIGO") + " "_oem + table.text("DESCRIP");
}

}  // namespace leaves::types
