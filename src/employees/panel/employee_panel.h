// The browser's companions: the detail panel under the list, the section chooser and the short
// date of the panel.
#pragma once

#include <string>

#include "employees/panel/current_employee.h"
#include "platform/base/date.h"

namespace employees {

// Fills the panel (rows 22 to 30) for the employee: today's schedule line, the latest six
// punches, leaves and overtime entries. The browser draws the panel's frame and labels. An
// empty employee (the list is empty) leaves the panel blank. A box whose read fails stays
// empty without a message: the panel is redrawn before every key the browser reads. Everything
// comes in one statement; only when that fails are the parts read one by one.
void VERDATOS(const CurrentEmployee& employee);

// Lets the user pick one of the sections he may see, in a box whose top left corner is
// (row, col). The section's code as text, or empty for every section (Esc, "TODOS", or fewer
// than two sections to choose from).
std::string SELECTSECCION(int row, int col);

// dd/mm/yy.
std::string DTOC2(const platform::Date& date);

}  // namespace employees
