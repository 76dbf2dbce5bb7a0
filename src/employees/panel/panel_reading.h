// What the browser's panel shows of one employee, read in one statement: a workstation far from
// its server waits for one round trip per statement, and the panel is read on every move of the
// bar.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "db/server.h"
#include "employees/panel/current_employee.h"
#include "platform/base/date.h"
#include "platform/text/codepage.h"
#include "shell/error_report.h"

namespace employees {

struct PanelContents {
  // The description of the day's schedule as HORARIO gives it, or its text for a day without
  // one (Windows-1252).
  std::string schedule;
  // The latest six of each, newest first, as the boxes show them.
  std::vector<platform::Oem> punches;
  std::vector<platform::Oem> leaves;
  std::vector<platform::Oem> overtime;
};

// Nothing when the statement fails (the failure is read, not shown): the panel then asks each of
// its parts on its own, so that a failure shows as it always did.
std::optional<PanelContents> read_panel(db::Server& server, const CurrentEmployee& employee, platform::Date day);

// The same, each part in a statement of its own (the schedule in HORARIO's): a box whose read
// fails stays empty without a message; the schedule's failures go to `report`.
PanelContents read_panel_parts(db::Server& server, const shell::ErrorReport& report, const CurrentEmployee& employee,
                               platform::Date day);

}  // namespace employees
