/*
 * Draws the console dialogs shared by the shell. Colour texts go through pair(), which falls back
 * to the console's standard colour when a text does not parse. box_text trims texts, converts them
 * to the console page and cuts them to fit a centred box. MSGBOX2 and CONFIRMA save the whole
 * screen in a ScreenKeeper, so it is restored when they return. MSG writes cells straight into the
 * screen and then puts the cursor back where it was.
 */
#include "shell/dialogs.h"

#include <algorithm>

#include "platform/base/clock.h"
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/console/screen.h"
#include "platform/console/screen_keeper.h"
#include "platform/text/trim.h"

namespace shell {

using platform::Attr;
using platform::console;
using platform::CursorShape;
using platform::Oem;
using namespace platform::literals;

namespace {

// The widest text a centred box can hold on a 100-column screen.
constexpr std::size_t kMaxBoxText = 97;

Attr pair(std::string_view text) {
  auto attr = platform::parse_color_pair(text);
  return attr ? *attr : console().standard();
}

// Trimmed and converted, cut to what a centred box can show.
Oem box_text(std::string_view text) {
  // 97 is the widest text that fits: for a 97-character text the column is (99 - 97) / 2 = 1, so
  // the box runs from column 0 to 1 + 97 + 1 = 99.
  return to_oem(platform::trim(text)).substr(0, kMaxBoxText);
}

}  // namespace

Attr color_or_standard(std::string_view color) {
  return platform::trim(color).empty() ? console().standard() : pair(color);
}

bool MSGBOX2(std::string_view text) {
  auto& con = console();
  platform::ScreenKeeper keeper;
  con.set_cursor_shape(CursorShape::kHidden);

  const Oem shown = box_text(text);
  const double length = static_cast<double>(shown.size());
  // For a 20-character text, col = 39.5: the text starts at column 39 and the box spans columns 38
  // to 60. row = 15.5 puts the box on rows 15 to 17 and the text on row 16.
  const double col = (99 - length) / 2;
  const double row = 35.0 / 2 - 2;
  con.box(static_cast<int>(row), static_cast<int>(col - 1), static_cast<int>(row + 2),
          static_cast<int>(col + length + 1), platform::kSingleFrame, "+W/R"_color);
  con.say(static_cast<int>(row + 1), static_cast<int>(col), shown, "+GR/R"_color);
  con.tone(100, 3);
  // The box stays for at most three seconds or until a key; the keeper restores the screen when
  // the function returns.
  con.wait_key_for(3);
  return false;
}

bool CONFIRMA(std::string_view question) {
  auto& con = console();
  platform::ScreenKeeper keeper;
  con.set_cursor_shape(CursorShape::kHidden);

  const Oem shown = box_text(question);
  const double length = static_cast<double>(shown.size());
  const double x = (99 - length) / 2;
  con.box(10, static_cast<int>(x - 1), 15, static_cast<int>(x + length + 1), platform::kSingleFrame, "+W/R"_color);
  con.say(11, static_cast<int>(x), shown, "+gr/r"_color);
  // The answers are centred under the question: with length 20 and x = 39.5 they start at column
  // 45.
  const int answer_col = static_cast<int>(x + length / 2 - 4);
  for (auto [row, letter, word] : {std::tuple{13, "S", " ] SI"}, std::tuple{14, "N", " ] NO"}}) {
    con.say(row, answer_col, Oem::raw("[ "), "W/R"_color);
    con.write(Oem::raw(letter), "+W/R"_color);
    con.write(Oem::raw(word), "W/R"_color);
  }
  con.tone(500, 2);

  int key = 0;
  // Every other key, Esc included, is ignored, so the question can only be answered.
  do key = con.wait_key();
  while (key != 'S' && key != 's' && key != 'N' && key != 'n');
  return key == 'S' || key == 's';
}

void MSG(std::string_view text, int row, int col, int width, std::optional<std::string> normal,
         std::optional<std::string> highlight) {
  auto& con = console();
  const int cursor_row = con.row(), cursor_col = con.col();
  const Attr normal_attr = pair(normal.value_or("w/b"));
  // An explicit highlight wins; otherwise the normal colour given, made bright with "+", is used;
  // with neither, "+GR/R".
  const Attr highlight_attr = highlight ? pair(*highlight) : normal ? pair("+" + *normal) : "+GR/R"_color;

  const Oem converted = to_oem(text);
  const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
  std::string line;
  // A longer text is cut to the width. A shorter one is centred, with the odd blank on the right:
  // width 10 and a text of 5 give 2 blanks before it and 3 after.
  if (converted.size() >= w) {
    line = converted.str().substr(0, w);
  } else {
    const std::size_t free = w - converted.size();
    line = std::string(free / 2, ' ') + converted.str() + std::string(free - free / 2, ' ');
  }
  Attr attr = normal_attr;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // The colour changes before '[' is drawn and changes back only after ']' is drawn, so both
    // brackets take the highlight colour.
    if (line[i] == '[') attr = highlight_attr;
    con.screen().put(row, col + static_cast<int>(i), static_cast<unsigned char>(line[i]), attr);
    if (line[i] == ']') attr = normal_attr;
  }
  con.set_cursor(cursor_row, cursor_col);
}

void BOX(int top, int left, int bottom, int right, std::string_view color) {
  console().box(top, left, bottom, right, platform::kSingleFrame, color_or_standard(color));
  console().set_cursor(top, left);
}

void DISPLINEA(int row, int left, int right, std::string_view color) {
  console().box(row, left, row, right, platform::kRowJoinFrame, color_or_standard(color), std::nullopt);
}

void DISPVLINEA(int top, int bottom, int col, std::string_view color) {
  console().box(top, col, bottom, col, platform::kColumnJoinFrame, color_or_standard(color), std::nullopt);
  console().set_cursor(bottom, col);
}

void PANTALLA(std::string_view company, std::string_view title, std::string_view user) {
  auto& con = console();
  con.clear(0, 0, platform::kLastRow, platform::kLastCol, "b/b"_color);
  // Rows 0 and 1 form the title band over the blue background.
  con.clear(0, 0, 1, platform::kLastCol, "15/5"_color);
  con.say(0, 0, to_oem(company), "15/5"_color);
  con.say(1, 0, to_oem(title), "15/5"_color);
  con.say(0, 90, Oem::raw(platform::clock().today().dmy()), "15/5"_color);
  const Oem user_text = Oem::raw(std::string(user));
  // The user's name is right-aligned so that it ends in column 99; the date starts at column 90 on
  // the row above.
  con.say(1, 100 - static_cast<int>(user_text.size()), user_text, "15/5"_color);
}

}  // namespace shell
