/*
 * Shows a scrolling pick list in a window and returns the chosen line (1-based) or 0. Each pass
 * re-reads the size of `items`, keeps the cursor and the window inside it with `settle`, draws the
 * visible lines from `first`, waits for a key and turns it into a mode. Movement keys that stay
 * inside the list give kIdle and simply redraw. Any other mode is answered by the handler, or else
 * by built-in defaults. Because the size is re-read on every pass, a handler that changes the
 * array sees it drawn as it is then.
 */
#include "platform/widgets/pick_list.h"

#include <algorithm>

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/text/oem_case.h"

namespace platform {
namespace {

unsigned char first_letter(const Oem& text) {
  const Oem trimmed = text.trimmed();
  return trimmed.empty() ? 0 : oem_upper(static_cast<unsigned char>(trimmed[0]));
}

// The next line after `current` (wrapping) that starts with the letter of `key`; `current` if none.
int next_starting_with(const std::vector<Oem>& items, int current, int key) {
  // A non-printable key leaves the line where it is.
  if (!key::is_printable(key)) return current;
  const unsigned char letter = oem_upper(static_cast<unsigned char>(key));
  const int n = static_cast<int>(items.size());
  for (int step = 1; step <= n; ++step) {
    const int i = (current + step) % n;
    if (first_letter(items[static_cast<std::size_t>(i)]) == letter) return i;
  }
  return current;
}

}  // namespace

int pick_list(int top, int left, int bottom, int right, const std::vector<Oem>& items, const PickHandler& handler,
              int start_item, int start_row, std::source_location where) {
  Console& con = console();
  const int height = std::max(bottom - top + 1, 1);
  const auto width = static_cast<std::size_t>(std::max(right - left + 1, 1));
  // The start row is clamped into the window. Example: start_item 10, start_row 3 and height 5
  // give current 9 and first 6 before `settle` adjusts them.
  int current = std::max(start_item - 1, 0);
  int first = current - std::clamp(start_row, 0, height - 1);

  // Keeps the current line inside the array and on screen.
  auto settle = [&](int n) {
    // Example: with n=3 and height 5, current 9 becomes 2; `first` 6 is clamped into [0,2], giving
    // 2. The next line then lowers it to 0, because all three lines fit from the top.
    current = std::clamp(current, 0, std::max(n - 1, 0));
    first = std::clamp(first, std::max(current - height + 1, 0), current);
    first = std::min(first, std::max(n - height, 0));
  };
  for (;;) {
    const int n = static_cast<int>(items.size());
    // An empty list without a handler returns before drawing anything.
    if (n == 0 && !handler) return 0;
    settle(n);
    for (int r = 0; r < height; ++r) {
      const int i = first + r;
      const Oem line = i < n ? items[static_cast<std::size_t>(i)].fit(width) : Oem::blanks(width);
      // When the list is empty no line is highlighted and every row is blank.
      con.say(top + r, left, line, i == current && n > 0 ? con.enhanced() : con.standard());
    }
    con.set_cursor(top + current - first, left);

    const int key = con.wait_key(where);
    int mode = pick::kIdle;
    if (n == 0) {
      mode = pick::kNoItem;
    } else {
      switch (key) {
        case key::kUp:
          // Bumping an end still makes the move. Current goes to -1 or n, and `settle` after the
          // switch pulls it back before the handler sees it.
          if (current == 0) mode = pick::kHitTop;
          --current;
          break;
        case key::kDown:
          if (current == n - 1) mode = pick::kHitBottom;
          ++current;
          break;
        case key::kPgUp:
          if (current == 0) mode = pick::kHitTop;
          // The page moves both the line and the window, so the current line keeps its window row
          // until `settle` clamps at the ends.
          current -= height;
          first -= height;
          break;
        case key::kPgDn:
          if (current == n - 1) mode = pick::kHitBottom;
          current += height;
          first += height;
          break;
        case key::kHome:
        case key::kCtrlPgUp: current = 0; break;
        case key::kEnd:
        case key::kCtrlPgDn: current = n - 1; break;
        default:
          // Without a handler a click chooses the line it falls on and abandons outside them.
          if (!handler && key::is_click(key)) {
            const int line = first + key::click_row(key) - top;
            const bool on_line = key::click_row(key) >= top && key::click_row(key) < top + height &&
                                 key::click_col(key) >= left && key::click_col(key) <= right && line < n;
            return on_line ? line + 1 : 0;
          }
          mode = pick::kKey;
      }
    }
    // kIdle covers moves that stay inside, Home and End; they never reach the handler.
    if (mode == pick::kIdle) continue;
    settle(n);

    int answer;
    if (handler) {
      // The handler gets the settled line and its window row, current minus first.
      answer = handler(mode, n == 0 ? 0 : current + 1, current - first);
    } else if (mode == pick::kKey) {
      answer = key == key::kEnter ? pick::kChoose
               : key == key::kEsc || key == key::kLeft || key == key::kRight ? pick::kAbandon
                                                                                : pick::kJump;
    } else {
      // Without a handler, bumping an end keeps the list going.
      answer = mode == pick::kNoItem ? pick::kAbandon : pick::kGoOn;
    }
    switch (answer) {
      case pick::kAbandon: return 0;
      // `items` is measured again because the handler may have shortened it; the answer is clamped
      // to its last line.
      case pick::kChoose: return items.empty() ? 0 : std::min(current, static_cast<int>(items.size()) - 1) + 1;
      case pick::kJump:
        // The jump uses the console's last key, which is the key the handler was called for.
        if (!items.empty()) current = next_starting_with(items, std::min(current, static_cast<int>(items.size()) - 1), con.last_key());
        break;
      default: break;
    }
  }
}

}  // namespace platform
