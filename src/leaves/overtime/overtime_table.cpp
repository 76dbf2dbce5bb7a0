/*
 * Keeps an employee's entries in a scratch table for the list screen: one record per stored row,
 * holding master date, day, kind and justification in code page 850, indexed on the day.
 * fill_overtime_table replaces the whole content, and append_overtime_rows and put_overtime_row
 * add or rewrite records. listed_overtime_row turns the current record back into the fields
 * delete_entry matches. current_kind and current_master_date return empty values when there is no
 * current record.
 */
#include "leaves/overtime/overtime_table.h"

#include <utility>

#include "leaves/overtime/overtime_entries.h"
#include "platform/text/trim.h"
#include "shell/file_names.h"

namespace leaves {

using platform::Field;
using platform::Oem;
using platform::Status;
using namespace platform::literals;

namespace {

constexpr int kDetailWidth = 50;
constexpr std::size_t kHeadingWidth = 82;

}  // namespace

platform::Result<std::unique_ptr<platform::ScratchTable>> create_overtime_table(const std::string& folder) {
  platform::ScratchTableSpec layout;
  layout.table_path = shell::NOMARCH2("dbf", folder);
  layout.index_path = shell::NOMARCH2("ntx", folder);
  layout.alias = "EXTRAS";
  layout.fields = {Field::date("CODI_FECHA"), Field::date("FECHA"), Field::character("TIPO", 1),
                   Field::character("DETALLE", kDetailWidth)};
  // The index key is the compact text of FECHA.
  layout.index = {"Dtos(FECHA)", [](const platform::ScratchRecord& row) { return row.date("FECHA").compact(); }, true};
  return platform::ScratchTable::create(std::move(layout));
}

Status put_overtime_row(platform::ScratchTable& table, const OvertimeRow& row, const Oem& detail) {
  // Writing stops at the first field that fails, and the record keeps whatever was already
  // written.
  if (Status put = table.replace("CODI_FECHA", row.master_date); !put) return put;
  if (Status put = table.replace("FECHA", row.date); !put) return put;
  if (Status put = table.replace("TIPO", platform::to_oem(row.kind)); !put) return put;
  return table.replace("DETALLE", detail);
}

// Every appended record gets the same justification, unlike fill_overtime_table, which uses each
// row's own.
Status append_overtime_rows(platform::ScratchTable& table, const std::vector<OvertimeRow>& rows, const Oem& detail) {
  for (const OvertimeRow& row : rows) {
    if (Status added = table.append(); !added) return added;
    if (Status put = put_overtime_row(table, row, detail); !put) return put;
  }
  return {};
}

Status fill_overtime_table(platform::ScratchTable& table, const std::vector<OvertimeRow>& rows) {
  // Any failure returns at once, leaving the table partly filled.
  if (Status emptied = table.zap(); !emptied) return emptied;
  for (const OvertimeRow& row : rows) {
    if (Status added = table.append(); !added) return added;
    if (Status put = put_overtime_row(table, row, platform::to_oem(row.detail)); !put) return put;
  }
  table.go_top();
  return {};
}

OvertimeRow listed_overtime_row(const platform::ScratchTable& table, const std::string& rut) {
  OvertimeRow row;
  row.rut = rut;
  // The fixed-width fields are converted back and trimmed, so they compare with the trimmed values
  // the server stores.
  row.kind = platform::trim(platform::to_ansi(table.text("TIPO")));
  row.master_date = table.date("CODI_FECHA");
  row.date = table.date("FECHA");
  row.detail = platform::trim(platform::to_ansi(table.text("DETALLE")));
  return row;
}

Status remove_compensation_rows(platform::ScratchTable& table, platform::Date master_date) {
  // After each removal the scan starts again from the top instead of skipping. It ends only after
  // a full pass finds no matching record, then leaves the cursor at the top.
  table.go_top();
  while (!table.eof()) {
    const std::string kind = current_kind(table);
    if (table.date("CODI_FECHA") == master_date && (kind == kCompensationKind || kind == kCompensationItemKind)) {
      if (Status removed = table.mark_deleted(); !removed) return removed;
      table.go_top();
    } else {
      table.skip();
    }
  }
  table.go_top();
  return {};
}

std::string current_kind(const platform::ScratchTable& table) {
  // With no current record the kind is empty, and the list's handlers then match no kind.
  if (table.count() == 0 || table.eof()) return {};
  return platform::trim(platform::to_ansi(table.text("TIPO")));
}

platform::Date current_master_date(const platform::ScratchTable& table) {
  if (table.count() == 0 || table.eof()) return {};
  return table.date("CODI_FECHA");
}

Oem overtime_list_heading() { return "Fecha      Tipo                 Descripción"_oem.fit(kHeadingWidth); }

Oem overtime_list_line(const platform::ScratchTable& table) {
  // Past the last record the grid gets a blank line as wide as the heading.
  if (table.eof()) return Oem::blanks(kHeadingWidth);
  return platform::to_oem(table.date("FECHA").dmy() + " " + NOMBRETIPO(current_kind(table)) + " ") +
         table.text("DETALLE");
}

}  // namespace leaves
