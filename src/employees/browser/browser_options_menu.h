// The options menu that Enter opens beside the current employee of the browser.
#pragma once

#include <functional>

namespace employees {

// The menu's top row for the list line on `current_row`. Beside the line with the panel, three
// rows higher without it, and never so low that the box would leave row 34.
int options_menu_top(int current_row, bool panel);

// Offers the six options until Esc, starting on `last_choice` and remembering the choice there;
// `open` runs the chosen one. What the menu covers and the colours are put back.
void run_options_menu(int current_row, bool panel, int& last_choice, const std::function<void(int)>& open);

}  // namespace employees
