// The information box of the window toolkit: a modal window with a text and an OK button,
// drawn over the console. Unlike the alert it keeps ";" as text (it shows statements).
#pragma once

#include <source_location>

#include "platform/text/codepage.h"

namespace platform {

// Shows the text (wrapped, at most 20 lines) until Enter, Space or Esc.
void info_box(const Oem& text, std::source_location where = std::source_location::current());

}  // namespace platform
