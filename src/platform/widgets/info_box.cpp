/*
 * Shows a modal information box: the text is wrapped at 76 columns and cut to 20 lines, a single
 * frame sized to the widest line (never under 20 columns) is centred on the screen, and the
 * function waits for Enter, Esc or Space. A ScreenKeeper over the frame's rectangle is created
 * before anything is drawn and lives until the function returns.
 */
#include "platform/widgets/info_box.h"

#include <algorithm>

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/console/screen_keeper.h"
#include "platform/text/word_wrap.h"

namespace platform {

using namespace literals;

namespace {

constexpr int kMaxTextWidth = 76;
constexpr std::size_t kMaxLines = 20;
constexpr Attr kWindow = "n/w"_color;
constexpr Attr kCaption = "+w/b"_color;
constexpr Attr kButton = "+w/b"_color;

}  // namespace

void info_box(const Oem& text, std::source_location where) {
  auto& con = console();
  std::vector<std::string> lines = wrap_lines(text.str(), kMaxTextWidth);
  // An empty text still gets one blank row, so the box always has a text line.
  if (lines.empty()) lines.emplace_back();
  if (lines.size() > kMaxLines) lines.resize(kMaxLines);
  int width = 20;
  for (const auto& line : lines) width = std::max(width, static_cast<int>(line.size()));

  // Example: 3 lines no wider than 20 give height 7, a frame from left to left+23 and text at
  // left+2, leaving one blank column inside each side.
  const int height = static_cast<int>(lines.size()) + 4;  // caption, text, blank, button
  const int top = (kScreenRows - height) / 2 - 1;
  const int left = (kScreenCols - width - 4) / 2;
  const int bottom = top + height + 1;
  const int right = left + width + 3;
  ScreenKeeper keeper(top, left, bottom, right);
  con.set_cursor_shape(CursorShape::kHidden);

  con.box(top, left, bottom, right, kSingleFrame, kWindow);
  con.clear(top, left + 1, top, right - 1, kCaption);
  con.say(top, left + 2, "Información"_oem, kCaption);
  for (std::size_t i = 0; i < lines.size(); ++i)
    con.say(top + 2 + static_cast<int>(i), left + 2, Oem::raw(lines[i]), kWindow);
  // "[ OK ]" is 6 columns, so it starts at left+(width-2)/2; with width 20 that is left+9, centred
  // in the interior.
  con.say(bottom - 1, left + (width + 4 - 6) / 2, "[ OK ]"_oem, kButton);

  // Every other key is ignored.
  for (;;) {
    const int key = con.wait_key(where);
    if (key == key::kEnter || key == key::kEsc || key == key::kSpace) break;
  }
}

}  // namespace platform
