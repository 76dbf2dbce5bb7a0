// Readers of what a screen test's console shows, as UTF-8 text.
#pragma once

#include <string>

#include "platform/console/headless_console.h"
#include "platform/text/trim.h"

namespace platformtest {

// The text of a message box or question on `row`, without the blanks and the frame around it
// (and the sides of a double frame that the box stands in).
inline std::string boxed_text(const platform::HeadlessConsole& hc, int row) {
  return platform::trim(hc.text(row, 0, 100), " │║");
}

// Whether any row of the screen shows `text`.
inline bool shows(const platform::HeadlessConsole& hc, const std::string& text) {
  for (int row = 0; row < platform::kScreenRows; ++row)
    if (hc.text(row).find(text) != std::string::npos) return true;
  return false;
}

}  // namespace platformtest
