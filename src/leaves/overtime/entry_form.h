// What the overtime and different-schedule forms share: the stored row they start from, the date
// rule, the schedule's fields, the author line and the store.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "leaves/overtime/overtime_store.h"
#include "leaves/overtime/schedule_times.h"
#include "platform/scratch/scratch_table.h"
#include "platform/widgets/form.h"

namespace leaves {

// The first row of the entry of that master date; nothing after the alert when it cannot be read.
std::optional<OvertimeRow> stored_entry(const std::string& rut, platform::Date master_date);
// A new row of the kind for the employee, dated today, by the current user.
OvertimeRow new_entry(const std::string& rut, const std::string& kind);
// The new row, or the stored one of that master date (nothing when it cannot be read).
std::optional<OvertimeRow> entry_to_edit(const std::string& rut, const std::string& kind, platform::Date master_date,
                                         bool is_new);

// What both forms edit: the date, the justification (`detail_width` wide) and the schedule.
struct EntryFields {
  EntryFields(const OvertimeRow& stored, bool is_new, std::size_t detail_width);

  // The box from row 8 to 15 and column 4 to `right`, its title, the first line's labels and
  // the rule below them.
  void draw_frame(int right) const;
  // The row as it will be stored: these fields, by the current user.
  OvertimeRow row_to_store() const;
  // The date rule of both forms.
  bool date_is_acceptable() const;

  const OvertimeRow row;
  const bool is_new;
  platform::Date date;
  platform::Oem detail;
  DayTimes times;
};

// The justification to store from its field: the stored one, whole, while the field still shows it
// as it was (a field narrower than the text shows it cut), else the field's text, trimmed.
std::string detail_to_store(const platform::Oem& field, const std::string& stored);

DayTimes times_of(const OvertimeRow& row);
void put_times(OvertimeRow& row, const DayTimes& times);

// A date the entry may take: its own stored date, or one on which the employee has no row (else
// "Fecha ya existente"). An empty date is no day.
bool date_is_free(const std::string& rut, platform::Date date, platform::Date original_date, bool is_new);

// The columns of a schedule line: entry, lunch start, lunch end, exit, then the two flags.
struct ScheduleColumns {
  int times[4];
  int lunch_flag;
  int automatic_flag;
};
using Condition = std::function<bool()>;
// The four times, each checked with VALIDAHORA and then `after` (which shows a total).
void add_time_fields(platform::Form& form, int row, const ScheduleColumns& cols, DayTimes& times,
                     const Condition& when, const std::function<void()>& after);
// The lunch flag (followed by `after`) and the automatic flag.
void add_flag_fields(platform::Form& form, int row, const ScheduleColumns& cols, DayTimes& times,
                     const Condition& when, const std::function<void()>& after);

// The form total of the times, written at (row, col) over `width` cleared columns.
void show_form_total(const DayTimes& times, int row, int col, int width);
// "Generado por:" and the user at row 14.
void show_author(const std::string& user);

// Inserts the row (new) or updates the one of `read` as it was read, then puts it into the list:
// a new row appended, the current row rewritten, with the justification as typed. kNotStored
// after the alert when the statement failed, kStale when the row is no longer as read.
shell::Change store_entry(platform::ScratchTable& table, const OvertimeRow& read, const OvertimeRow& row, bool is_new,
                          const platform::Oem& typed_detail);

}  // namespace leaves
