/*
 * Builds and runs a modal message box. The text is cut at semicolons and each part is wrapped; the
 * box is sized from the widest line and the button row, and centred on the screen. The
 * ScreenKeeper is created before anything is drawn and lives until alert returns. The key loop
 * keeps going while result is -1, redrawing the buttons with the chosen one in its own colour.
 */
#include "platform/widgets/alert.h"

#include <algorithm>
#include <string>

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/console/screen_keeper.h"
#include "platform/text/oem_case.h"
#include "platform/text/word_wrap.h"

namespace platform {
namespace {

using namespace platform::literals;

constexpr int kWrapWidth = 70;
constexpr Attr kBoxColor = "+w/r"_color;
constexpr Attr kChosenColor = "+w/b"_color;

std::vector<Oem> alert_lines(const Oem& text) {
  std::vector<Oem> lines;
  std::string_view rest = text.str();
  for (;;) {
    const auto semicolon = rest.find(';');
    const std::string_view part = rest.substr(0, semicolon);
    const auto wrapped = wrap_lines(part, kWrapWidth);
    // wrap_lines returns nothing for an empty part, so ";;" or an empty text still gives an empty
    // line per part.
    if (wrapped.empty()) lines.push_back(Oem{});
    for (const auto& line : wrapped) lines.push_back(Oem::raw(line));
    if (semicolon == std::string_view::npos) break;
    rest.remove_prefix(semicolon + 1);
  }
  // Lines past kScreenRows - 4 are dropped, which keeps height = lines + 4 within the screen. The
  // box uses the frame rows, the text lines, one blank row and the button row.
  const std::size_t room = kScreenRows - 4;
  if (lines.size() > room) lines.resize(room);
  return lines;
}

}  // namespace

int alert(const Oem& text, const std::vector<Oem>& given_buttons, std::source_location where) {
  Console& con = console();
  const std::vector<Oem> buttons = given_buttons.empty() ? std::vector<Oem>{Oem::raw("Ok")} : given_buttons;
  const std::vector<Oem> lines = alert_lines(text);

  // Each button shows as " label " with two blanks between buttons.
  int buttons_width = 0;
  for (const Oem& b : buttons) buttons_width += static_cast<int>(b.size()) + 2;
  buttons_width += 2 * (static_cast<int>(buttons.size()) - 1);
  int inner = buttons_width;
  for (const Oem& line : lines) inner = std::max(inner, static_cast<int>(line.size()));
  // The inner width is capped to leave room for the frame and the two margin columns. Longer lines
  // are cut at 189.
  inner = std::min(inner, kScreenCols - 4);
  const int height = static_cast<int>(lines.size()) + 4;
  const int width = inner + 4;
  const int top = (kScreenRows - height) / 2;
  const int left = (kScreenCols - width) / 2;

  ScreenKeeper keeper(top, left, top + height - 1, left + width - 1);
  con.set_cursor_shape(CursorShape::kHidden);
  con.box(top, left, top + height - 1, left + width - 1, kSingleFrame, kBoxColor);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Oem line = lines[i].substr(0, static_cast<std::size_t>(inner));
    con.say(top + 1 + static_cast<int>(i), left + 2 + (inner - static_cast<int>(line.size())) / 2, line, kBoxColor);
  }

  const int buttons_row = top + height - 2;
  const int buttons_left = left + 2 + (inner - buttons_width) / 2;
  auto draw_buttons = [&](std::size_t chosen) {
    int col = buttons_left;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      con.say(buttons_row, col, Oem::raw(" ") + buttons[i] + Oem::raw(" "), i == chosen ? kChosenColor : kBoxColor);
      // Each button takes its label, its two padding blanks and the two-blank gap, which matches
      // the sum at 175–176.
      col += static_cast<int>(buttons[i].size()) + 4;
    }
  };

  std::size_t chosen = 0;
  int result = -1;
  while (result < 0) {
    draw_buttons(chosen);
    const int key = con.wait_key(where);
    const std::size_t n = buttons.size();
    switch (key) {
      case key::kEsc: result = 0; break;
      case key::kEnter: result = static_cast<int>(chosen) + 1; break;
      case key::kLeft:
      case key::kShiftTab:
      // Adding n - 1 instead of subtracting 1 wraps from the first button to the last without
      // unsigned underflow at 0.
      case key::kUp: chosen = (chosen + n - 1) % n; break;
      case key::kRight:
      case key::kDown:
      case key::kTab: chosen = (chosen + 1) % n; break;
      default:
        if (!key::is_printable(key)) break;
        for (std::size_t i = 0; i < n; ++i) {
          // The label is compared by its first non-blank character, upper-cased. The first
          // matching button in order wins, and a letter that no label starts with leaves the loop
          // waiting.
          const Oem label = buttons[i].trimmed();
          if (!label.empty() && oem_upper(static_cast<unsigned char>(label[0])) == oem_upper(static_cast<unsigned char>(key))) {
            result = static_cast<int>(i) + 1;
            break;
          }
        }
    }
  }
  return result;
}

}  // namespace platform
