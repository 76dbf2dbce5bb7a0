// What the punch list holds while it is open: whose punches, the lines it shows and what the
// entries propose next. It lives from opening the list until Esc.
#pragma once

#include <string>
#include <vector>

#include "employees/punches/punch_lines.h"
#include "platform/base/date.h"

namespace employees {

struct PunchList {
  std::string clock_code;  // key of the employee's rows in marcas_reloj
  std::string rut;         // for the rights checks and the schedule
  std::vector<Punch> punches;  // newest first, in step with what this screen stored or deleted
  platform::Date proposed_date;
  // The single punch flips this before offering it, so starting on an exit proposes an entry.
  bool proposed_entry = false;
  bool closing = false;
};

// Reads the list's punches again, as the table now holds them (after another user's change, or
// a store whose outcome is not known); a failed read is told and leaves the list empty.
void reread_punches(PunchList& list);

}  // namespace employees
