// The leave report: a window of the window toolkit that lists the leaves of all employees over a
// period, narrowed to a type and to names that contain given words, with a spreadsheet export.
#pragma once

#include <string>
#include <vector>

#include "leaves/report/leave_search.h"
#include "platform/window/window.h"

namespace leaves {

struct LeaveReportSetup {
  // The desktop's program that opens the exported sheet.
  std::string opener = "xdg-open";
};

// "TODOS" and then every leave type in the order of its description. A failed read is told by
// the list query routine, and the list holds "TODOS" alone.
std::vector<LeaveTypeChoice> leave_type_list();

// Fills the grid of the report window from the values of its controls.
void BUSCARPERMISOS(platform::Window& window, const std::vector<LeaveTypeChoice>& types);

// Opens the report from the main menu: reads the type list, searches once and shows the window
// until it is closed.
void INFORME_PERMISOS(const LeaveReportSetup& setup = {});

}  // namespace leaves
