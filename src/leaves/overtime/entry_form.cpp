/*
 * Holds what the overtime and different-schedule forms share. entry_to_edit gives a new row dated
 * today or reads the stored one. EntryFields copies that row's date, justification and times into
 * fields, which add_time_fields and add_flag_fields bind to the form. row_to_store turns the
 * fields back into a row. store_entry inserts or updates it on the server, then writes it into the
 * list's scratch table. Dates are checked through REPFECHAEXTRA, which asks the server.
 */
#include "leaves/overtime/entry_form.h"

#include "attendance/day/day_types.h"
#include "leaves/overtime/overtime_entries.h"
#include "leaves/overtime/overtime_table.h"
#include "platform/base/clock.h"
#include "platform/console/console.h"
#include "platform/text/trim.h"
#include "shell/dialogs.h"
#include "shell/error_report.h"
#include "shell/session.h"
#include "shell/text_routines.h"

namespace leaves {

using platform::Oem;
using namespace platform::literals;

std::optional<OvertimeRow> stored_entry(const std::string& rut, platform::Date master_date) {
  const auto rows = read_entry_rows(shell::session().OSERVER, shell::alert_errors(), rut, master_date);
  if (!rows) return std::nullopt;
  if (rows->empty()) {
    // Another workstation deleted it since the list was read.
    shell::MSGBOX2(attendance::kDatabaseErrorText);
    return std::nullopt;
  }
  // Only the first row of that master date is edited.
  return rows->front();
}

OvertimeRow new_entry(const std::string& rut, const std::string& kind) {
  OvertimeRow row;
  row.rut = rut;
  row.kind = kind;
  row.date = platform::clock().today();
  // Starts equal to the date; row_to_store sets both to whatever date is finally chosen.
  row.master_date = row.date;
  row.user = shell::session().COD_USUARIO;
  return row;
}

std::optional<OvertimeRow> entry_to_edit(const std::string& rut, const std::string& kind, platform::Date master_date,
                                         bool is_new) {
  if (is_new) return new_entry(rut, kind);
  return stored_entry(rut, master_date);
}

// The justification is fitted to the field's width, padded or cut, and each time to 5 characters,
// so edits compare against the same shape.
EntryFields::EntryFields(const OvertimeRow& stored, bool is_new, std::size_t detail_width)
    : row(stored), is_new(is_new), date(stored.date), detail(platform::to_oem(stored.detail).fit(detail_width)),
      times(times_of(stored)) {}

void EntryFields::draw_frame(int right) const {
  auto& con = platform::console();
  shell::BOX(8, 4, 15, right, "+bg/n");
  con.say(8, 5, is_new ? "<Agregar>"_oem : "<Modificar>"_oem, "+gr/n"_color);
  con.say(9, 5, "Fecha:"_oem);
  con.say(9, 24, "Justificación:"_oem);
  shell::DISPLINEA(10, 4, right, "+bg/n");
}

OvertimeRow EntryFields::row_to_store() const {
  OvertimeRow stored = row;
  stored.date = date;
  // The master date follows the date, so the entry is found again under its new day.
  stored.master_date = date;
  stored.detail = detail_to_store(detail, row.detail);
  put_times(stored, times);
  // Every store records the current user, even for an entry another user created.
  stored.user = shell::session().COD_USUARIO;
  return stored;
}

bool EntryFields::date_is_acceptable() const { return date_is_free(row.rut, date, row.date, is_new); }

std::string detail_to_store(const Oem& field, const std::string& stored) {
  // Read, the stored text comes padded to the column's width: it is stored trimmed as typed.
  if (!stored.empty() && field == platform::to_oem(stored).fit(field.size())) return platform::trim(stored);
  return platform::trim(platform::to_ansi(field));
}

DayTimes times_of(const OvertimeRow& row) {
  return {platform::to_oem(row.entry).fit(5), platform::to_oem(row.lunch_out).fit(5), platform::to_oem(row.lunch_in).fit(5),
          platform::to_oem(row.exit).fit(5), row.lunch_punched, row.automatic};
}

void put_times(OvertimeRow& row, const DayTimes& times) {
  row.entry = platform::to_ansi(times.entry);
  row.lunch_out = platform::to_ansi(times.lunch_out);
  row.lunch_in = platform::to_ansi(times.lunch_in);
  row.exit = platform::to_ansi(times.exit);
  row.lunch_punched = times.lunch_punched;
  row.automatic = times.automatic;
}

bool date_is_free(const std::string& rut, platform::Date date, platform::Date original_date, bool is_new) {
  if (date.empty()) return false;
  // A stored entry may keep its own date without asking the server. Any other date is refused when
  // the employee has a row on it, and the message is shown.
  if (!is_new && date == original_date) return true;
  return !REPFECHAEXTRA(rut, date, true);
}

void add_time_fields(platform::Form& form, int row, const ScheduleColumns& cols, DayTimes& times,
                     const Condition& when, const std::function<void()>& after) {
  // Field names in the same order as the times below.
  static const char* const kNames[4] = {"CENTRADA", "CSALCOL", "CENTCOL", "CSALIDA"};
  Oem* fields[4] = {&times.entry, &times.lunch_out, &times.lunch_in, &times.exit};
  for (int n = 0; n < 4; ++n) {
    Oem& time = *fields[n];
    // Each valid check captures its own time, so it checks the field just typed. `after` runs only
    // for an accepted time.
    form.add(row, cols.times[n], kNames[n], time, "99:99").when(when).valid([&time, after] {
      if (!shell::VALIDAHORA(time.str())) return false;
      after();
      return true;
    });
  }
}

void add_flag_fields(platform::Form& form, int row, const ScheduleColumns& cols, DayTimes& times,
                     const Condition& when, const std::function<void()>& after) {
  auto& con = platform::console();
  con.say(row, cols.lunch_flag - 7, "(S/N):"_oem);
  con.say(row, cols.automatic_flag - 7, "(S/N):"_oem);
  // Only the lunch flag is followed by `after`; the automatic flag refreshes nothing.
  form.add(row, cols.lunch_flag, "LMARCOL", times.lunch_punched, "!").when(when).valid([after] {
    after();
    return true;
  });
  form.add(row, cols.automatic_flag, "LMARAUT", times.automatic, "!").when(when);
}

void show_form_total(const DayTimes& times, int row, int col, int width) {
  auto& con = platform::console();
  // Clears from col - 1 to col - 2 + width: column 85 with width 6 clears 84 to 89.
  con.clear(row, col - 1, row, col - 2 + width);
  con.say(row, col, platform::to_oem(form_total(times).value_or("")));
}

void show_author(const std::string& user) {
  auto& con = platform::console();
  con.say(14, 25, "Generado por:"_oem, "+gr/n"_color);
  con.say(14, 39, platform::to_oem(user), "+gr/n"_color);
}

shell::Change store_entry(platform::ScratchTable& table, const OvertimeRow& read, const OvertimeRow& row, bool is_new,
                          const Oem& typed_detail) {
  auto& server = shell::session().OSERVER;
  const shell::ErrorReport report = shell::alert_errors();
  if (!is_new) {
    // Every result other than kStored, stale included, is returned as it is and the table is not
    // touched.
    if (const shell::Change change = update_row(server, report, read, row); change != shell::Change::kStored)
      return change;
  } else if (!insert_row(server, report, row)) {
    return shell::Change::kNotStored;
  }
  // A new row is first appended to the table; a modified one rewrites the current row.
  platform::Status put = is_new ? table.append() : platform::Status{};
  if (put) put = put_overtime_row(table, row, typed_detail);
  // The server already holds the row, so a table that could not take it is reported but the answer
  // stays kStored.
  if (!put) shell::MSGBOX2("Error:" + put.error());
  return shell::Change::kStored;
}

}  // namespace leaves
