/*
 * Dispatches on the view mode. The editable mode hands the text to a TextEditor and draws its
 * wrapped rows around the cursor. The other two wrap the text once with wrap_lines, at the line
 * length or the window width. Display-only then draws it a single time, while read-only scrolls it
 * in a key loop. Only the editable mode can return a text other than the one given.
 */
#include "platform/widgets/text_viewer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/widgets/text_editor.h"
#include "platform/text/word_wrap.h"

namespace platform {
namespace {

struct Window {
  int top, left, height, width;
};

void draw_lines(const Window& w, const std::vector<std::string>& lines, std::size_t first, std::size_t shift) {
  Console& con = console();
  for (int r = 0; r < w.height; ++r) {
    const std::size_t i = first + static_cast<std::size_t>(r);
    // A line shorter than the sideways shift shows blank; fit pads or cuts to the window width.
    std::string shown = i < lines.size() && shift < lines[i].size() ? lines[i].substr(shift) : std::string();
    con.say(w.top + r, w.left, Oem::raw(std::move(shown)).fit(static_cast<std::size_t>(w.width)));
  }
}

void read_only(const Window& w, const std::vector<std::string>& lines, int line_length,
               const std::source_location& where) {
  Console& con = console();
  // The last top line puts the text's end at the window's bottom. Example: 30 lines in a 10-row
  // window give 20; fewer lines than rows give 0.
  const long last_first = std::max(0L, static_cast<long>(lines.size()) - w.height);
  // Sideways scrolling exists only when the wrap length exceeds the window width; wrapping at the
  // width gives 0.
  const long max_shift = std::max(0, line_length - w.width);
  long first = 0, shift = 0;
  for (;;) {
    draw_lines(w, lines, static_cast<std::size_t>(first), static_cast<std::size_t>(shift));
    switch (con.wait_key(where)) {
      case key::kEsc:
      case key::kCtrlW: return;
      case key::kUp: --first; break;
      case key::kDown: ++first; break;
      case key::kPgUp: first -= w.height; break;
      case key::kPgDn: first += w.height; break;
      case key::kHome:
      // Home also resets the sideways shift; End keeps it.
      case key::kCtrlPgUp: first = 0; shift = 0; break;
      case key::kEnd:
      case key::kCtrlPgDn: first = last_first; break;
      case key::kLeft: --shift; break;
      case key::kRight: ++shift; break;
      default: break;
    }
    // Clamping after every key turns moves past either end into no-ops.
    first = std::clamp(first, 0L, last_first);
    shift = std::clamp(shift, 0L, max_shift);
  }
}

Oem editable(const Window& w, const Oem& text, const std::source_location& where) {
  Console& con = console();
  TextEditor editor(text, w.width);
  // Editing starts in insert mode.
  bool insert = true;
  std::size_t first = 0;
  for (;;) {
    const std::size_t row = editor.cursor_row();
    // The window scrolls only as far as needed to show the cursor row. Example: height 10, first 0
    // and row 12 make first 3.
    if (row < first) first = row;
    if (row >= first + static_cast<std::size_t>(w.height)) first = row - static_cast<std::size_t>(w.height) + 1;
    for (int r = 0; r < w.height; ++r) {
      const std::size_t i = first + static_cast<std::size_t>(r);
      const Oem shown = i < editor.rows().size() ? editor.row_text(i) : Oem{};
      con.say(w.top + r, w.left, shown.fit(static_cast<std::size_t>(w.width)));
    }
    con.set_cursor(w.top + static_cast<int>(row - first), w.left + static_cast<int>(editor.cursor_col()));
    const int key = con.wait_key(where);
    switch (key) {
      // A text nobody edited comes back as given, its line ends as they were.
      case key::kCtrlW: return editor.changed() ? editor.text() : text;
      // Esc discards any edits.
      case key::kEsc: return text;
      case key::kEnter: editor.enter(); break;
      case key::kBackspace: editor.backspace(); break;
      case key::kDel: editor.del(); break;
      case key::kLeft: editor.left(); break;
      case key::kRight: editor.right(); break;
      case key::kUp: editor.up(); break;
      case key::kDown: editor.down(); break;
      case key::kPgUp: editor.page_up(w.height); break;
      case key::kPgDn: editor.page_down(w.height); break;
      case key::kHome: editor.home(); break;
      case key::kEnd: editor.end(); break;
      case key::kCtrlPgUp: editor.top(); break;
      case key::kCtrlPgDn: editor.bottom(); break;
      case key::kIns: insert = !insert; break;
      default:
        // Printable keys are typed; any other key is ignored.
        if (key::is_printable(key)) editor.type(static_cast<unsigned char>(key), insert);
    }
  }
}

}  // namespace

Oem view_text(int top, int left, int bottom, int right, const Oem& text, ViewMode mode, int line_length,
              std::source_location where) {
  // Height and width are at least 1, even when the corners are given reversed.
  const Window w{top, left, std::max(bottom - top + 1, 1), std::max(right - left + 1, 1)};
  if (mode == ViewMode::kEditable) return editable(w, text, where);
  // A line length of 0 or less wraps at the window width.
  const int wrap_at = line_length > 0 ? line_length : w.width;
  const std::vector<std::string> lines = wrap_lines(text.str(), wrap_at);
  if (mode == ViewMode::kDisplayOnly)
    draw_lines(w, lines, 0, 0);
  else
    read_only(w, lines, wrap_at, where);
  // Read-only and display-only modes always return the given text.
  return text;
}

}  // namespace platform
