// The text viewer in a window: the text's lines wrap at the window's width (or at a longer line
// length, which then scrolls sideways).
//   read-only: Up/Down scroll a line, PgUp/PgDn a page, Home/Ctrl+PgUp and End/Ctrl+PgDn go to the
//              ends, Left/Right scroll sideways; Esc (or Ctrl+W) leaves;
//   display-only: draws the start of the text and returns at once;
//   editable: the cursor edits the text (Ins switches insert/overwrite, Enter breaks the line);
//              Ctrl+W keeps the edited text, Esc gives back the text as it was.
// Lines are separated by CR LF (a lone LF or CR is read too). Drawn in the standard colour.
#pragma once

#include <source_location>

#include "platform/text/codepage.h"

namespace platform {

enum class ViewMode { kReadOnly, kDisplayOnly, kEditable };

// Returns the text: edited and kept with Ctrl+W, otherwise the text given. `line_length` 0 wraps
// at the window's width.
Oem view_text(int top, int left, int bottom, int right, const Oem& text, ViewMode mode, int line_length = 0,
              std::source_location where = std::source_location::current());

}  // namespace platform
