// The state of the time compensation editor, shared by the master form and the item list's key
// callback, and the routines that work on it.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "leaves/overtime/entry_form.h"
#include "leaves/overtime/overtime_store.h"
#include "leaves/overtime/schedule_times.h"
#include "platform/base/date.h"
#include "platform/text/codepage.h"

namespace leaves {

// One day on which the time is made up.
struct CompensationItem {
  platform::Date date;  // empty for the placeholder
  DayTimes proposed;
  std::string difference = "00:00";
};

struct Compensation {
  std::string rut;
  bool is_new = true;
  platform::Date master_date;
  platform::Date read_master_date;          // of a stored compensation
  std::set<platform::Date> stored_dates;    // the days the stored compensation holds
  platform::Oem detail;                     // 30 characters, console's page
  std::string read_detail;                  // of a stored compensation, Windows-1252
  std::vector<OvertimeRow> read_rows;       // the stored compensation's rows as read
  DayTimes original;
  DayTimes proposed;
  std::string master_difference;            // " HH:MM" or "-HH:MM"; empty when it failed
  std::vector<CompensationItem> items;
  std::vector<platform::Oem> lines;         // one per item, in the same order
  std::string total;                        // the items' total; empty when not known
  bool go_on = true;
  bool store = false;
  bool erase = false;
  int highlight = 1;
};

// The placeholder item that stands in an empty list, and whether an item is it.
void add_placeholder(Compensation& c);
bool is_placeholder(const Compensation& c, std::size_t index);

// The item's display line: date, original times, proposed times, flags and difference.
platform::Oem item_line(const CompensationItem& item, const DayTimes& original);
// The line of an item whose original schedule is not known.
platform::Oem unknown_item_line(const CompensationItem& item);

// "HH:MM" day totals: timediff(original, proposed) without its seconds, a blank in front unless
// negative; nothing after the alert when the statement failed.
std::optional<std::string> day_difference(const std::string& original_total, const std::string& proposed_total);

// Whether an item other than number `item` (1-based; every item with `all`) is on that date.
bool REPITEFECHA(const Compensation& c, platform::Date date, bool all, int item);
// Whether the employee has a row on that date that the compensation being edited does not
// replace; with the message "Fecha ya existente" then.
bool date_taken_elsewhere(const Compensation& c, platform::Date date);
// The original schedule of a day: as if the compensation being edited were not stored.
bool original_times(const Compensation& c, platform::Date date, DayTimes& times, bool show_text = true);

// Recomputes the items' total and shows it with the balance mark; a total that cannot be worked
// out is shown as unknown and never balances.
void VERTOTCOMPENSACION(Compensation& c);
// Whether the master difference and the items' total add up to zero.
bool TIEMPOCUADRA(const Compensation& c);

// The columns of the compensation's schedule lines, and a schedule shown on one, never entered.
extern const ScheduleColumns kCompensationColumns;
void show_times(int row, const DayTimes& times);

// The item list's key callback (pick list handler): 0 leaves the list, 2 goes on.
int CTRL_ITEM(Compensation& c, int mode, int item, int row);

}  // namespace leaves
