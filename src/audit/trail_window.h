// "Registro de cambios": a window of the window toolkit listing the audit trail by period,
// user, employee and table. Enter on a row shows the change's rows before and after in full;
// "Planilla" writes the listed rows, before and after included, into a workbook and opens it.
#pragma once

#include <string>

namespace audit {

struct TrailWindowSetup {
  std::string opener = "xdg-open";  // the desktop's program that opens the workbook
};

void trail_window(const TrailWindowSetup& setup = {});

}  // namespace audit
