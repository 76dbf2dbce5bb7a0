/*
 * Keeps the compensation's items and list lines in step and builds the text of each line. An item
 * with an empty date is the placeholder, paired with a one-blank line. Each line holds the date,
 * the original times, the proposed times, both flags and the difference; XX:XX stands for each
 * original time when it is not known. The date tests check an item's date against the other items
 * and against the employee's rows on the server.
 */
#include "leaves/overtime/compensation.h"

#include "leaves/overtime/overtime_entries.h"

namespace leaves {

using platform::Oem;

namespace {

constexpr const char* kUnknownTime = "XX:XX";

Oem flag_letter(bool flag) { return Oem::raw(flag ? "S" : "N"); }

// The proposed times, the flags and the difference that end every item line.
Oem proposed_part(const CompensationItem& item) {
  const DayTimes& p = item.proposed;
  // Four blanks between times keep each value under its column heading.
  const Oem gap = Oem::blanks(4);
  return p.entry + gap + p.lunch_out + gap + p.lunch_in + gap + p.exit + Oem::blanks(2) + flag_letter(p.lunch_punched) +
         Oem::blanks(1) + flag_letter(p.automatic) + Oem::blanks(1) + platform::to_oem(item.difference);
}

}  // namespace

void add_placeholder(Compensation& c) {
  c.items.push_back(CompensationItem{});
  c.lines.push_back(Oem::blanks(1));
}

bool is_placeholder(const Compensation& c, std::size_t index) {
  // An index past the end is no placeholder.
  return index < c.items.size() && c.items[index].date.empty();
}

Oem item_line(const CompensationItem& item, const DayTimes& o) {
  const Oem gap = Oem::blanks(4);
  return platform::to_oem(item.date.dmy()) + Oem::blanks(3) + o.entry + gap + o.lunch_out + gap + o.lunch_in + gap +
         o.exit + gap + proposed_part(item);
}

Oem unknown_item_line(const CompensationItem& item) {
  Oem line = platform::to_oem(item.date.dmy()) + Oem::blanks(3);
  for (int n = 0; n < 4; ++n) line += Oem::raw(kUnknownTime) + Oem::blanks(4);
  return line + proposed_part(item);
}

bool REPITEFECHA(const Compensation& c, platform::Date date, bool all, int item) {
  for (std::size_t n = 0; n < c.items.size(); ++n)
    if ((all || static_cast<int>(n) + 1 != item) && !c.items[n].date.empty() && c.items[n].date == date) return true;
  return false;
}

bool date_taken_elsewhere(const Compensation& c, platform::Date date) {
  // Dates this compensation already stored are its own, so they are free.
  if (c.stored_dates.contains(date)) return false;
  return REPFECHAEXTRA(c.rut, date, true);
}

bool original_times(const Compensation& c, platform::Date date, DayTimes& times, bool show_text) {
  // Whether the date was stored by this compensation is passed along with the rut and date.
  return scheduled_times(c.rut, date, times, c.stored_dates.contains(date), show_text);
}

}  // namespace leaves
