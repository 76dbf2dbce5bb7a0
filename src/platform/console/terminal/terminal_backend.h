// The backend for a user: the terminal through ncursesw. It shows the screen buffer by writing
// the cells that changed since the last time (code page 850 mapped to Unicode, colours, cursor)
// and reads keys as the system's codes (terminal_keys.h). The terminal must have at least 36 rows
// and 100 columns; a smaller one is refused when opening, and while it is shrunk later the backend
// shows a notice instead of the screen until it is large enough again.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/console/backend.h"
#include "platform/base/system_result.h"
#include "platform/os/terminal_signals.h"

struct screen;  // the terminal library's screen (SCREEN)

namespace platform {

class TerminalBackend final : public Backend {
 public:
  // Takes over the terminal on standard input and output; the reason in words when it cannot.
  static Result<std::unique_ptr<TerminalBackend>> open();
  ~TerminalBackend() override;  // gives the terminal back as it was
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void show(const Screen& screen) override;
  int read_key(double seconds) override;
  void tone(double hertz, double ticks) override;
  void report_mouse(bool on) override;

 private:
  TerminalBackend() = default;
  void learn_keys();
  int color_pair(Attr attr);
  void draw_cell(int row, int col, const Cell& cell);
  bool large_enough() const;
  // After a resize: waits, showing a notice, until the terminal is large enough again.
  void wait_until_large_enough();
  std::optional<int> translate(int status, unsigned int ch) const;
  std::optional<int> mouse_key() const;

  // Puts the terminal back if a signal ends the program while the screen is up.
  std::unique_ptr<TerminalSignalGuard> signal_guard_;
  ::screen* terminal_ = nullptr;
  std::array<Cell, kScreenRows * kScreenCols> shown_{};
  bool repaint_ = true;
  Screen last_;  // for repainting after a resize
  std::map<int, int> learned_;  // terminal library key code -> system code
  std::map<int, int> pairs_;    // cell colour -> colour pair number
  bool rich_colors_ = false;
};

// Shown when the terminal is too small, and given as the reason when opening fails for it.
std::string terminal_too_small_text(int rows, int cols);

}  // namespace platform
