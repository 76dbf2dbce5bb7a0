// The look shared by the lists of one employee's records (shift, leave and overtime
// assignments): a box from row 4 to the bottom row and column 97 with its title, the employee's
// name, a rule and the key hints above the bottom row, and one grid column inside it.
#pragma once

#include <functional>
#include <string_view>

#include "platform/text/codepage.h"
#include "platform/widgets/browse.h"

namespace shell {

struct EmployeeListLayout {
  int left;                 // the box's left column; the title and the name follow it
  platform::Oem title;      // as "<Asignación de Turnos>"
  std::string_view hints;   // Windows-1252, on row 34
  int hints_left, hints_width;
};

// Clears the two bottom rows and draws the box, its title, "Empleado: " and `name`, the rule and
// the hints.
void draw_employee_list_frame(const EmployeeListLayout& layout, const platform::Oem& name);

// Row 7 to 32 of the box: where the list's grid goes.
inline constexpr int kEmployeeListTop = 7, kEmployeeListBottom = 32, kEmployeeListRight = 96;

// The lists' colours and separators, and their one column.
void set_up_employee_list_grid(platform::Browse& grid, platform::Oem heading, std::function<platform::Oem()> line);

}  // namespace shell
