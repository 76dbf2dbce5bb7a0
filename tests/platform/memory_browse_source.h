// A BrowseSource over a vector of lines, for tests of the browse grid.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/widgets/browse_source.h"

namespace platform::testing {

// Keeps a zero-based cursor into the rows but reports one-based positions through the BrowseSource
// interface. On an empty source the cursor stays at 0.
class MemoryBrowseSource : public BrowseSource {
 public:
  explicit MemoryBrowseSource(std::vector<std::string> rows) : rows_(std::move(rows)) {}

  void go_top() override { pos_ = 0; }
  void go_bottom() override { pos_ = rows_.empty() ? 0 : static_cast<long>(rows_.size()) - 1; }
  // Clamps the move to the first and last rows and returns how far it really went. With 5 rows at
  // index 3, skip(4) lands on index 4 and returns 1. From index 3, skip(-10) returns -3.
  int skip(int n) override {
    if (rows_.empty()) return 0;
    const long target = std::clamp(pos_ + n, 0L, static_cast<long>(rows_.size()) - 1);
    const int moved = static_cast<int>(target - pos_);
    pos_ = target;
    return moved;
  }
  bool empty() const override { return rows_.empty(); }
  // One-based, so the first row reports 1.
  long position() const override { return pos_ + 1; }
  long count() const override { return static_cast<long>(rows_.size()); }

  // at() throws on an empty source or a cursor past the end instead of reading out of range.
  const std::string& current() const { return rows_.at(static_cast<std::size_t>(pos_)); }
  // Tests may edit the rows directly. The cursor is not adjusted, so shrinking the vector below it
  // makes current() throw.
  std::vector<std::string>& rows() { return rows_; }

 private:
  std::vector<std::string> rows_;
  long pos_ = 0;
};

}  // namespace platform::testing
