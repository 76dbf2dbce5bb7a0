/*
 * Builds and runs the list of one employee's records. The constructor sets up a one-column grid
 * over a scratch-table source. run draws the frame, lets the caller fill the table through load,
 * and then hands the keys to run_list_keys. show_filled puts the grid on its first row once the
 * rows are in, and notice borrows the bottom row until the next key.
 */
#include "shell/employee_list.h"

#include <utility>

#include "platform/console/console.h"
#include "shell/dialogs.h"
#include "shell/list_screen.h"

namespace shell {

using platform::Oem;
using namespace platform::literals;

namespace {

constexpr int kTop = 4, kBottom = 35, kRight = 97;
constexpr int kNameRow = 5, kRuleRow = 33, kHintsRow = 34;
constexpr int kGridTop = 7, kGridBottom = 32, kGridRight = 96;

}  // namespace

EmployeeList::EmployeeList(platform::ScratchTable& table, EmployeeListLayout layout, Oem heading,
                           std::function<Oem()> line)
    : layout_(std::move(layout)), source_(table), grid_(source_, kGridTop, layout_.left + 1, kGridBottom, kGridRight) {
  grid_.set_colors("n/w"_color, "+w/r"_color);
  grid_.set_heading_separator(Oem::raw("\xC4\xC2\xC4"));
  grid_.set_column_separator(Oem::raw(" \xB3 "));
  grid_.add_column(std::move(heading), std::move(line));
}

void EmployeeList::run(const Oem& name, const std::function<void()>& load, const std::function<void(int)>& handle) {
  draw_frame(name);
  load();
  run_list_keys(grid_, handle);
}

void EmployeeList::show_filled(const platform::Status& filled) {
  if (!filled) MSGBOX2("Error:" + filled.error());
  grid_.go_top();
}

void EmployeeList::notice(std::string_view text) {
  auto& con = platform::console();
  // The bottom row holds the box's lower edge, so it is saved before the message covers it and
  // restored before the key is passed on.
  const platform::SavedRect covered = con.save(kBottom, 0, kBottom, platform::kLastCol);
  MSG(text, kBottom);
  const int key = con.wait_key();
  con.restore(covered);
  // The key is pushed back so that run_list_keys reads it next, as if no message had been shown.
  con.push_key(key);
}

void EmployeeList::draw_frame(const Oem& name) const {
  auto& con = platform::console();
  MSG("", 34);
  MSG("", 35);
  BOX(kTop, layout_.left, kBottom, kRight);
  con.say(kTop, layout_.left + 1, layout_.title, "+b/w"_color);
  con.say(kNameRow, layout_.left + 2, "Empleado: "_oem, "n/w"_color);
  con.write(name, "+w/w"_color);
  // The rule on row 33 sits between the grid's last row (32) and the key hints on row 34.
  DISPLINEA(kRuleRow, layout_.left, kRight);
  MSG(layout_.hints, kHintsRow, layout_.hints_left, layout_.hints_width, "n/w", "+gr/n");
}

}  // namespace shell
