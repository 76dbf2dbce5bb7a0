/*
 * Keeps the holiday list in a scratch table of a date and a 30-wide description, indexed on the
 * date. It creates the table, fills it from the holidays read, writes one row, and turns the
 * current row back into a Holiday or a screen line.
 */
#include "shifts/holiday_table.h"

#include <utility>

#include "platform/text/trim.h"
#include "shell/file_names.h"

namespace shifts {

using platform::Field;
using platform::Oem;
using platform::Status;
using namespace platform::literals;

constexpr int kDescriptionWidth = 30;

platform::Result<std::unique_ptr<platform::ScratchTable>> create_holiday_table(const std::string& folder) {
  platform::ScratchTableSpec layout;
  layout.table_path = shell::NOMARCH2("dbf", folder);
  layout.index_path = shell::NOMARCH2("ntx", folder);
  layout.alias = "FERIADOS";
  layout.fields = {Field::date("FECHA"), Field::character("DESCRIP", kDescriptionWidth)};
  layout.index = {"Dtos(FECHA)", [](const platform::ScratchRecord& row) { return row.date("FECHA").compact(); },
                  true};
  return platform::ScratchTable::create(std::move(layout));
}

Status put_holiday(platform::ScratchTable& table, const Holiday& holiday) {
  if (Status put = table.replace("FECHA", holiday.date); !put) return put;
  return table.replace("DESCRIP", platform::to_oem(holiday.description));
}

Status fill_holiday_table(platform::ScratchTable& table, const std::vector<Holiday>& holidays) {
  // The table is emptied first, so its rows are exactly the given holidays; the first failing step
  // stops the fill.
  if (Status emptied = table.zap(); !emptied) return emptied;
  for (const Holiday& holiday : holidays) {
    if (Status added = table.append(); !added) return added;
    if (Status put = put_holiday(table, holiday); !put) return put;
  }
  table.go_top();
  return {};
}

Holiday listed_holiday(const platform::ScratchTable& table) {
  // The column pads the description with blanks; cutting them gives back the text that
  // description_to_store kept, which the delete's condition must match.
  return {table.date("FECHA"), platform::trim_right(platform::to_ansi(table.text("DESCRIP")))};
}

Oem holiday_list_heading() { return "F.inicio    Descripción                   "_oem; }

Oem holiday_list_line(const platform::ScratchTable& table) {
  const platform::Date date = table.date("FECHA");
  // A row without a date shows as blanks as wide as the heading.
  if (date.empty()) return Oem::blanks(holiday_list_heading().size());
  return platform::to_oem(date.dmy()) + "  "_oem + table.text("DESCRIP");
}

}  // namespace shifts
