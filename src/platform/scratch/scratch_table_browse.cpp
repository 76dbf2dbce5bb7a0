/*
 * Adapts a scratch table to the browse grid, clamping moves to the visible rows.
 */
#include "platform/scratch/scratch_table_browse.h"

#include <algorithm>

namespace platform {

void ScratchBrowseSource::settle() {
  if (table_.deleted()) table_.skip(1);
  if (table_.eof()) table_.go_bottom();
}

int ScratchBrowseSource::skip(int n) {
  settle();
  if (table_.eof()) return 0;
  const long from = table_.position();
  // From position 3 of 4, skip(5) moves to 4 and returns 1.
  const long to = std::clamp<long>(from + n, 1, table_.count());
  table_.go_to_position(to);
  return static_cast<int>(to - from);
}

}  // namespace platform
