// A scratch table seen by the browse grid: the grid moves the table's own cursor, so the screen
// reads the row under the grid's cursor straight from the table.
#pragma once

#include "platform/widgets/browse_source.h"
#include "platform/scratch/scratch_table.h"

namespace platform {

class ScratchBrowseSource final : public BrowseSource {
 public:
  explicit ScratchBrowseSource(ScratchTable& table) : table_(table) {}

  void go_top() override { table_.go_top(); }
  void go_bottom() override { table_.go_bottom(); }
  // Stops on the first or the last visible row, never at the table's end. A cursor left at the
  // end or on a row just deleted first settles on a visible row (the following one, else the
  // last), which skip(0) does alone.
  int skip(int n) override;
  bool empty() const override { return table_.count() == 0; }
  long position() const override { return table_.position(); }
  long count() const override { return table_.count(); }

 private:
  void settle();
  ScratchTable& table_;
};

}  // namespace platform
