// The dialogs and screen routines every console screen shares: a timed message, a yes/no
// question, the message line, boxes and joining lines, the title band, the masked password field
// and the text viewer. Texts given to them are Windows-1252; they convert before drawing. Each
// one restores what it covers before it returns.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/codepage.h"
#include "platform/console/color.h"

namespace shell {

// The shell converts between the database's page and the console's in many places.
using platform::to_ansi;
using platform::to_oem;

// A red box in the middle of the screen for 3 seconds or until a key. Returns false.
bool MSGBOX2(std::string_view text);
// "[ S ] SI" / "[ N ] NO"; only S, s, N and n answer. True for yes.
bool CONFIRMA(std::string_view question);
// A centred message line; bracketed key names in the highlight colour. The normal colour
// defaults to "w/b"; the highlight to "+" and the normal colour when one is given, else "+GR/R".
void MSG(std::string_view text, int row = 35, int col = 0, int width = 100,
         std::optional<std::string> normal = {}, std::optional<std::string> highlight = {});

// Single-line frame with a blank interior; the colour defaults to the standard one (an empty
// colour text counts as none). Leaves the cursor at (top, left).
void BOX(int top, int left, int bottom, int right, std::string_view color = {});
// ├───┤ across a box.
void DISPLINEA(int row, int left, int right, std::string_view color = {});
// ┬ │ ┴ down a box; leaves the cursor at (bottom, col).
void DISPVLINEA(int top, int bottom, int col, std::string_view color = {});
// The blue screen with the magenta title band: company, title, today's date and the user.
void PANTALLA(std::string_view company, std::string_view title, std::string_view user);

// A masked field; allowed characters a-z, ñ, A-Z, Ñ, 0-9. Empty text on Esc.
struct GetpassOptions {
  std::optional<int> row, col;  // default: the cursor
  int min_length = 4;           // 0 counts as 4
  int max_length = 10;          // 0 counts as 10
  std::optional<std::string> color;
  bool show_cursor = false;
};
platform::Oem GETPASS(const GetpassOptions& options = {});

// A read-only viewer of a long text in a box (rows 6-30, columns 2-97).
void VERMEMO(std::string_view text, std::string_view colors = "+bg/n,+w/n");

// The colour pair of a colour text, or the standard colour when the text is empty.
platform::Attr color_or_standard(std::string_view color);

}  // namespace shell
