// The punches of the punch list and the lines that show them.
#pragma once

#include <string>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/base/date.h"

namespace employees {

struct Punch {
  platform::Date date;
  std::string time;     // "HH:MM"
  bool entry = true;    // tipo "E"; false for "S"
  bool manual = false;  // typed by hand (l_original false)

  bool same_minute(const Punch& other) const { return date == other.date && time == other.time; }
};

// 26 columns: "dd/mm/yyyy HH:MM Entrada  " with "*" in the last one for a manual punch.
platform::Oem punch_line(const Punch& punch);

// What the list shows: one line per punch, or a single empty line when there is none, so that
// the list always has a line to stand on.
std::vector<platform::Oem> punch_lines(const std::vector<Punch>& punches);

// Newest first by date and time; punches of the same minute keep their order.
void sort_newest_first(std::vector<Punch>& punches);

}  // namespace employees
