// The pick list: lines of an array in a window, the current one in the enhanced colour. Up, Down,
// PgUp, PgDn, Home/Ctrl+PgUp and End/Ctrl+PgDn move. Without a handler Enter chooses, Esc, Left
// and Right abandon and a letter jumps to the next line starting with it; a mouse click chooses
// the line it falls on, and a click anywhere else abandons. With a handler every
// other key, and bumping into either end, goes to the handler, which answers what to do; the
// array may be changed by the handler and is shown again as it is then.
#pragma once

#include <functional>
#include <source_location>
#include <vector>

#include "platform/text/codepage.h"

namespace platform {

namespace pick {
// Modes the handler is called with.
constexpr int kIdle = 0;
constexpr int kHitTop = 1;
constexpr int kHitBottom = 2;
constexpr int kKey = 3;     // a key the list does not handle itself (console().last_key())
constexpr int kNoItem = 4;  // the array is empty
// Answers of the handler.
constexpr int kAbandon = 0;
constexpr int kChoose = 1;
constexpr int kGoOn = 2;
constexpr int kJump = 3;  // to the next line starting with the key's letter
}  // namespace pick

// Mode, current line (1-based; 0 when there is none) and its row in the window (0-based).
using PickHandler = std::function<int(int mode, int item, int row)>;

// The chosen line (1-based) or 0 when abandoned. `start_item` is the line the list starts on,
// shown on window row `start_row` when the list is long enough.
int pick_list(int top, int left, int bottom, int right, const std::vector<Oem>& items,
              const PickHandler& handler = {}, int start_item = 1, int start_row = 0,
              std::source_location where = std::source_location::current());

}  // namespace platform
