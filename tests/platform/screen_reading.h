// Readers of what a screen test's console shows, as UTF-8 text.
#pragma once

#include <string>

#include "platform/console/headless_console.h"

namespace platformtest {

// The text of a message box or question on `row`, without the blanks and the frame around it.
inline std::string boxed_text(const platform::HeadlessConsole& hc, int row) {
  const std::string shown = hc.text(row, 0, 100);
  const auto first = shown.find_first_not_of(" │");
  const auto last = shown.find_last_not_of(" │");
  return first == std::string::npos ? "" : shown.substr(first, last - first + 1);
}

// Whether any row of the screen shows `text`.
inline bool shows(const platform::HeadlessConsole& hc, const std::string& text) {
  for (int row = 0; row < platform::kScreenRows; ++row)
    if (hc.text(row).find(text) != std::string::npos) return true;
  return false;
}

}  // namespace platformtest
