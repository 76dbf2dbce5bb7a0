/*
 * Runs a light-bar menu over prompts placed at their own screen positions. All prompts are first
 * drawn in the standard colour; then each pass redraws the current prompt in the enhanced colour,
 * waits for a key, and either moves the bar, chooses or leaves. light_bar_menu passes its start by
 * value to light_bar_menu_from, which writes the bar position back through a guard object whose
 * destructor runs on every return.
 */
#include "platform/widgets/menu.h"

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/text/oem_case.h"

namespace platform {
namespace {

unsigned char first_letter(const Oem& text) {
  const Oem trimmed = text.trimmed();
  return trimmed.empty() ? 0 : oem_upper(static_cast<unsigned char>(trimmed[0]));
}

// Prompts (0-based) that start with `letter`, beginning after `current` and wrapping.
std::vector<int> prompts_starting_with(const std::vector<MenuPrompt>& prompts, int current, unsigned char letter) {
  std::vector<int> found;
  const int n = static_cast<int>(prompts.size());
  // Steps run from 1 to n, so the search begins after `current` and ends on it. Example: with n=4
  // and current=2 it visits 2+1=3, then 0, 1 and finally 2.
  for (int step = 1; step <= n; ++step) {
    const int i = (current + step) % n;
    if (first_letter(prompts[static_cast<std::size_t>(i)].text) == letter) found.push_back(i);
  }
  return found;
}

}  // namespace

int light_bar_menu(const std::vector<MenuPrompt>& prompts, int start, std::source_location where) {
  return light_bar_menu_from(prompts, start, where);
}

int light_bar_menu_from(const std::vector<MenuPrompt>& prompts, int& bar, std::source_location where) {
  Console& con = console();
  // An empty list returns 0 at once and leaves `bar` untouched.
  if (prompts.empty()) return 0;
  const int n = static_cast<int>(prompts.size());
  int current = bar >= 1 && bar <= n ? bar - 1 : 0;
  // Whatever ends the menu, the caller learns where the bar was.
  struct LeaveBar {
    int& bar;
    const int& current;
    // Runs after the return value is computed and writes current+1 as `current` stands at that
    // moment.
    ~LeaveBar() { bar = current + 1; }
  } leave{bar, current};
  auto draw = [&](int i, Attr attr) {
    const MenuPrompt& p = prompts[static_cast<std::size_t>(i)];
    con.say(p.row, p.col, p.text, attr);
    con.set_cursor(p.row, p.col);
  };
  for (int i = 0; i < n; ++i) draw(i, con.standard());
  for (;;) {
    draw(current, con.enhanced());
    const int key = con.wait_key(where);
    int next = current;
    switch (key) {
      case key::kEsc:
        return 0;
      case key::kEnter:
        return current + 1;
      case key::kUp:
      case key::kLeft:
        // Adding n before subtracting keeps the remainder non-negative: from 0 it gives n-1.
        next = (current + n - 1) % n;
        break;
      case key::kDown:
      case key::kRight:
        next = (current + 1) % n;
        break;
      case key::kHome:
      case key::kPgUp:
      case key::kCtrlPgUp:
        next = 0;
        break;
      case key::kEnd:
      case key::kPgDn:
      case key::kCtrlPgDn:
        next = n - 1;
        break;
      default:
        // Both the key and each prompt's first letter go through oem_upper, so case does not
        // matter; Space is not a search key.
        if (key::is_printable(key) && key != key::kSpace) {
          const auto found = prompts_starting_with(prompts, current, oem_upper(static_cast<unsigned char>(key)));
          if (!found.empty()) next = found.front();
          // A single match chooses at once; with several, the bar only moves to the first one
          // after the current prompt.
          if (found.size() == 1) {
            draw(current, con.standard());
            draw(next, con.enhanced());
            return next + 1;
          }
        }
    }
    // Only the old prompt needs redrawing here; the new one is drawn in the enhanced colour at the
    // top of the loop.
    if (next != current) {
      draw(current, con.standard());
      current = next;
    }
  }
}

}  // namespace platform
