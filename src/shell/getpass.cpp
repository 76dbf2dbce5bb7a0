/*
 * Reads a password on one line of the console and returns the typed text, or empty text after Esc.
 * Each accepted character is shown as one asterisk in a field max_length wide. The row, column and
 * colour default to the cursor's place and the standard colour. The cursor position is put back
 * before returning.
 */
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "shell/dialogs.h"

namespace shell {

using platform::console;
using platform::CursorShape;
using platform::Oem;
using namespace platform::literals;

namespace {

bool allowed_in_password(int key) {
  return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') ||
         key == platform::key::kLowerEnye || key == platform::key::kUpperEnye;
}

std::string ascii(int number) { return std::to_string(number); }

}  // namespace

Oem GETPASS(const GetpassOptions& options) {
  auto& con = console();
  const auto cursor = con.screen().cursor();
  const int row = options.row.value_or(cursor.row);
  const int col = options.col.value_or(cursor.col);
  // Zero or negative lengths fall back to a minimum of 4 and a maximum of 10.
  const int min_length = options.min_length > 0 ? options.min_length : 4;
  const int max_length = options.max_length > 0 ? options.max_length : 10;
  const platform::Attr attr = options.color ? color_or_standard(*options.color) : con.standard();

  con.say(row, col, Oem::blanks(max_length), attr);
  con.set_cursor_shape(options.show_cursor ? CursorShape::kBlock : CursorShape::kHidden);
  con.set_cursor(row, col);

  std::string typed;
  for (;;) {
    const int key = con.wait_key();
    const int length = static_cast<int>(typed.size());
    if (key == platform::key::kEsc) {
      typed.clear();
      break;
    }
    // Enter ends input only at min_length or more. With 1 to min_length - 1 characters it shows
    // the minimum message. With nothing typed, Enter falls through to the tone.
    if (key == platform::key::kEnter && length >= min_length) break;
    if (key == platform::key::kEnter && length >= 1) {
      MSGBOX2(std::string("ERROR: Mínimo "_ansi) + ascii(min_length) + " caracteres");
    } else if (key == platform::key::kDel) {
      typed.clear();
    } else if (key == platform::key::kBackspace && length > 0) {
      typed.pop_back();
    } else if (allowed_in_password(key) && length < max_length) {
      typed += static_cast<char>(key);
    } else {
      // Reached by a disallowed key, a Backspace with nothing typed, an Enter on empty text, or a
      // letter once max_length is reached.
      con.tone(300, 1);
    }
    // The field is blanked and redrawn after every key, including a beep or a message, so the
    // asterisks always match the typed length.
    con.say(row, col, Oem::blanks(max_length), attr);
    con.say(row, col, Oem::raw(std::string(typed.size(), '*')), attr);
  }

  con.screen().cursor() = cursor;
  return Oem::raw(typed);
}

}  // namespace shell
