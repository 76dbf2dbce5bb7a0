// The light-bar menu: prompts at their places in the standard colour and a bar in the enhanced
// colour over the current one. Up/Left and Down/Right move it (wrapping from the last prompt to the
// first and back), Home/End go to the ends, Enter chooses, Esc gives 0. A letter moves to the next
// prompt whose first non-blank character it is, and chooses it when no other prompt starts so.
#pragma once

#include <source_location>
#include <vector>

#include "platform/text/codepage.h"

namespace platform {

struct MenuPrompt {
  int row;
  int col;
  Oem text;
};

// The number (1-based) of the chosen prompt, or 0 on Esc. `start` is the prompt the bar starts on
// (anything out of range starts on the first). The chosen prompt stays shown in the bar colour.
int light_bar_menu(const std::vector<MenuPrompt>& prompts, int start,
                   std::source_location where = std::source_location::current());
// The same, for a caller that shows the menu again where the user left it: `bar` gives the
// prompt the bar starts on and receives the one it was on when the menu ended (Esc included).
int light_bar_menu_from(const std::vector<MenuPrompt>& prompts, int& bar,
                        std::source_location where = std::source_location::current());

}  // namespace platform
