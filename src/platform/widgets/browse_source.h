// What the browse grid needs of the rows it shows: a cursor that moves over an ordered set.
// Scratch tables implement it; the grid never knows how rows are stored.
#pragma once

namespace platform {

class BrowseSource {
 public:
  virtual ~BrowseSource() = default;
  virtual void go_top() = 0;
  virtual void go_bottom() = 0;
  // Moves by n rows (negative: back); returns how many rows it really moved (stops at the ends).
  virtual int skip(int n) = 0;
  // True when there is no visible row at all.
  virtual bool empty() const = 0;
  // Position of the current row among the visible rows in order, 1-based (for scroll marks).
  virtual long position() const = 0;
  virtual long count() const = 0;
};

}  // namespace platform
