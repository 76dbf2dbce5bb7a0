// The lists of one employee's records (shift, leave and overtime assignments): a box from row 4
// to the bottom row and column 97 with its title, the employee's name, a rule and the key hints
// above the bottom row, and a grid of one column inside it over the list's scratch table.
#pragma once

#include <functional>
#include <string_view>

#include "platform/base/system_result.h"
#include "platform/scratch/scratch_table.h"
#include "platform/scratch/scratch_table_browse.h"
#include "platform/text/codepage.h"
#include "platform/widgets/browse.h"

namespace shell {

struct EmployeeListLayout {
  int left;                 // the box's left column; the title, the name and the grid follow it
  platform::Oem title;      // as "<Asignación de Turnos>"
  std::string_view hints;   // Windows-1252, on row 34
  int hints_left, hints_width;
};

class EmployeeList {
 public:
  EmployeeList(platform::ScratchTable& table, EmployeeListLayout layout, platform::Oem heading,
               std::function<platform::Oem()> line);

  // Draws the frame with the employee's `name`, runs `load`, then hands every key but the
  // moving keys and Esc to `handle` until Esc.
  void run(const platform::Oem& name, const std::function<void()>& load, const std::function<void(int key)>& handle);

  // After the rows were put into the table: a failure in the message box, the grid on top.
  void show_filled(const platform::Status& filled);

  platform::Browse& grid() { return grid_; }

  // A message on the bottom row, over the box's lower edge, until the next key: the edge is then
  // drawn again and the key does in the list what it always does.
  void notice(std::string_view text);

 private:
  void draw_frame(const platform::Oem& name) const;

  EmployeeListLayout layout_;
  platform::ScratchBrowseSource source_;
  platform::Browse grid_;
};

}  // namespace shell
