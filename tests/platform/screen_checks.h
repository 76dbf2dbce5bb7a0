// What screen tests read off the headless console, and the screen they call a routine from.
#pragma once

#include <string>
#include <string_view>

#include "platform/console/headless_console.h"
#include "platform/console/screen.h"

namespace platformtest {

// Every row as readable text, each ended by a line end: where a test looks for a message.
inline std::string screen_text(const platform::HeadlessConsole& hc) {
  std::string all;
  for (int row = 0; row < platform::kScreenRows; ++row) all += hc.text(row) + "\n";
  return all;
}

// What fill_screen writes on `row`: a letter of its own ('a' + row % 26) across the screen.
inline std::string filled_row(int row) { return std::string(platform::kScreenCols, static_cast<char>('a' + row % 26)); }

// The screen a routine is called from: those colours, every row filled with its letter, and
// the cursor there, so that whatever the routine leaves drawn or fails to give back shows.
inline void fill_screen(platform::HeadlessConsole& hc, std::string_view colors, int cursor_row, int cursor_col) {
  auto& con = hc.console();
  con.set_colors(colors);
  for (int row = 0; row < platform::kScreenRows; ++row) con.say(row, 0, platform::Oem::raw(filled_row(row)));
  con.set_cursor(cursor_row, cursor_col);
}

// Every cell with its colour, the colour setting and the cursor: the same before and after a
// routine when it left the screen as it found it.
inline std::string snapshot(platform::HeadlessConsole& hc) {
  std::string all = hc.console().color_text();
  for (int row = 0; row < platform::kScreenRows; ++row) {
    all += hc.text(row) + "\n";
    for (int col = 0; col < platform::kScreenCols; ++col) all += static_cast<char>(hc.attr(row, col).value());
  }
  return all + std::to_string(hc.console().row()) + "," + std::to_string(hc.console().col());
}

}  // namespace platformtest
