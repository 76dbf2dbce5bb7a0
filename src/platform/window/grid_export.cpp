// The grid's export, apart from its drawing and keys.
#include <stdexcept>

#include "platform/window/grid.h"

namespace platform {

void Grid::export_to_spreadsheet() const {
  if (!export_setup_.next_name) throw std::logic_error("grid " + name() + ": no folder for its export");
  Sheet sheet{headings_, {}};
  const int first = selected_ == 0 ? 1 : selected_;
  for (int row = first; row <= row_count(); ++row) sheet.rows.push_back(rows_[static_cast<std::size_t>(row - 1)]);
  export_sheet(sheet, export_setup_);
}

}  // namespace platform
