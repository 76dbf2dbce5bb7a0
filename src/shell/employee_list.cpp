#include "shell/employee_list.h"

#include "platform/console/console.h"
#include "shell/dialogs.h"

namespace shell {

using platform::Oem;
using namespace platform::literals;

namespace {

constexpr int kTop = 4, kBottom = 35, kRight = 97, kRuleRow = 33, kNameRow = 5, kHintsRow = 34;

}  // namespace

void draw_employee_list_frame(const EmployeeListLayout& layout, const Oem& name) {
  auto& con = platform::console();
  MSG("", 34);
  MSG("", 35);
  BOX(kTop, layout.left, kBottom, kRight);
  con.say(kTop, layout.left + 1, layout.title, "+b/w"_color);
  con.say(kNameRow, layout.left + 2, "Empleado: "_oem, "n/w"_color);
  con.write(name, "+w/w"_color);
  DISPLINEA(kRuleRow, layout.left, kRight);
  MSG(layout.hints, kHintsRow, layout.hints_left, layout.hints_width, "n/w", "+gr/n");
}

void set_up_employee_list_grid(platform::Browse& grid, Oem heading, std::function<Oem()> line) {
  grid.set_colors("n/w"_color, "+w/r"_color);
  grid.set_heading_separator(Oem::raw("\xC4\xC2\xC4"));
  grid.set_column_separator(Oem::raw(" \xB3 "));
  grid.add_column(std::move(heading), std::move(line));
}

}  // namespace shell
