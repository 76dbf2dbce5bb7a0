// The alert: a centred box with the lines of a text (separated by ";", long lines wrapped) and a
// row of buttons. Left/Right (and Up/Down, Tab/Shift+Tab) move between buttons, Enter presses the current
// one, a letter presses the button it starts; Esc gives 0. What the box covers is put back.
#pragma once

#include <source_location>
#include <vector>

#include "platform/text/codepage.h"

namespace platform {

// The number (1-based) of the pressed button, 0 on Esc. Without buttons the box offers "Ok".
int alert(const Oem& text, const std::vector<Oem>& buttons = {},
          std::source_location where = std::source_location::current());

}  // namespace platform
