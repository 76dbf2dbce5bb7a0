// The period totals on screen: a window of the window toolkit with the period, the section
// ("TODOS": every section the user may see), a grid of one row per employee, Enter on a row for
// the days that still need a correction, and "Planilla" for the whole table as an .xlsx file.
// The employee browser opens it with F7.
#pragma once

#include <string>

namespace attendance {

struct TotalsWindowSetup {
  // The desktop's program that opens the exported sheet.
  std::string opener = "xdg-open";
};

// For the logged-in user, over the previous calendar month at first.
void open_totals_window(const TotalsWindowSetup& setup = {});

}  // namespace attendance
