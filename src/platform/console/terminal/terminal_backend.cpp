#include "platform/console/terminal/terminal_backend.h"

#include <curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/console/keys.h"
#include "platform/console/terminal/terminal_glyphs.h"
#include "platform/console/terminal/terminal_keys.h"

namespace platform {
namespace {

// Escape alone must not wait a second for a sequence that will never follow.
constexpr int kEscapeDelayMs = 25;
// Codes given to sequences the terminal library does not know yet.
constexpr int kFirstPrivateKey = 0x8000;

// Colour numbers of the terminal library in the order n b g bg r rb gr w.
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

bool utf8_locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Only the character type: numbers keep the "C" locale's decimal point everywhere else.
void use_utf8_characters() {
  std::setlocale(LC_CTYPE, "");
  if (!utf8_locale()) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// What the terminal library sends when it gives the terminal back: plain colours, the cursor
// shown, the keypad in its own mode, the full-screen mode left.
std::string closing_sequences() {
  std::string bytes;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* capability = tigetstr(const_cast<char*>(name));
    if (capability != nullptr && capability != reinterpret_cast<const char*>(-1)) bytes += without_padding(capability);
  }
  return bytes;
}

}  // namespace

std::string terminal_too_small_text(int rows, int cols) {
  return "La terminal tiene " + std::to_string(rows) + " filas y " + std::to_string(cols) +
         " columnas; se necesitan al menos " + std::to_string(kScreenRows) + " filas y " +
         std::to_string(kScreenCols) + " columnas.";
}

Result<std::unique_ptr<TerminalBackend>> TerminalBackend::open() {
  using R = Result<std::unique_ptr<TerminalBackend>>;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    return R::failure("La entrada y la salida del programa deben ser una terminal.");
  use_utf8_characters();
  // Before the terminal library changes anything, and before it would put in handlers of its own.
  auto guard = std::make_unique<TerminalSignalGuard>(STDOUT_FILENO);
  SCREEN* terminal = newterm(nullptr, stdout, stdin);
  if (!terminal) {
    const char* term = std::getenv("TERM");
    return R::failure(std::string("No se puede usar la terminal (TERM=") + (term ? term : "") + ").");
  }
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  if (rows < kScreenRows || cols < kScreenCols) {
    endwin();
    delscreen(terminal);
    return R::failure(terminal_too_small_text(rows, cols));
  }
  guard->set_closing_bytes(closing_sequences());
  std::unique_ptr<TerminalBackend> backend(new TerminalBackend);
  backend->signal_guard_ = std::move(guard);
  backend->terminal_ = terminal;
  raw();       // Ctrl+C, Ctrl+S, Ctrl+Q, Ctrl+Z are keys of the system, not signals or flow control
  noecho();
  nonl();      // Enter (13) and Ctrl+J (10) stay apart
  keypad(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  if (has_colors()) {
    start_color();
    backend->rich_colors_ = COLORS >= 16 && COLOR_PAIRS > 256;
  }
  backend->learn_keys();
  return R(std::move(backend));
}

TerminalBackend::~TerminalBackend() {
  curs_set(1);
  endwin();
  delscreen(terminal_);
}

void TerminalBackend::learn_keys() {
  int next_private = kFirstPrivateKey;
  for (const TerminalKey& key : terminal_keys()) {
    auto teach = [&](const char* sequence) {
      if (!sequence || sequence == reinterpret_cast<const char*>(-1) || !*sequence) return;
      const int known = key_defined(sequence);
      if (known > 0) {
        learned_.emplace(known, key.code);
      } else if (known == 0 && define_key(sequence, next_private) == OK) {
        learned_.emplace(next_private++, key.code);
      }
    };
    if (key.terminfo_name) teach(tigetstr(const_cast<char*>(key.terminfo_name)));
    teach(key.sequence);
  }
}

int TerminalBackend::color_pair(Attr attr) {
  if (!has_colors()) return 0;
  const auto found = pairs_.find(attr.value());
  if (found != pairs_.end()) return found->second;
  int number;
  short fg, bg;
  if (rich_colors_) {
    number = 1 + attr.fg() + 16 * attr.bg();
    fg = static_cast<short>(kCursesColor[attr.fg() & 7] + (attr.fg() & 8));
    bg = static_cast<short>(kCursesColor[attr.bg() & 7] + (attr.bg() & 8));
  } else {  // eight colours: bright foregrounds are drawn bold, bright backgrounds plain
    number = 1 + (attr.fg() & 7) + 8 * (attr.bg() & 7);
    fg = kCursesColor[attr.fg() & 7];
    bg = kCursesColor[attr.bg() & 7];
  }
  init_pair(static_cast<short>(number), fg, bg);
  pairs_.emplace(attr.value(), number);
  return number;
}

void TerminalBackend::draw_cell(int row, int col, const Cell& cell) {
  const wchar_t text[2] = {static_cast<wchar_t>(screen_glyph(cell.ch)), L'\0'};
  attr_t attrs = A_NORMAL;
  if (!rich_colors_ && (cell.attr.fg() & 8)) attrs |= A_BOLD;
  if (!has_colors() && cell.attr.bg() != 0) attrs |= A_REVERSE;
  cchar_t glyph;
  setcchar(&glyph, text, attrs, static_cast<short>(color_pair(cell.attr)), nullptr);
  mvwadd_wch(stdscr, row, col, &glyph);  // the bottom-right corner reports an error yet is drawn
}

bool TerminalBackend::large_enough() const {
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  return rows >= kScreenRows && cols >= kScreenCols;
}

void TerminalBackend::show(const Screen& screen) {
  last_ = screen;
  if (!large_enough()) return;
  for (int r = 0; r < kScreenRows; ++r)
    for (int c = 0; c < kScreenCols; ++c) {
      const Cell& cell = screen.cell(r, c);
      Cell& shown = shown_[static_cast<std::size_t>(r * kScreenCols + c)];
      if (repaint_ || cell != shown) {
        draw_cell(r, c, cell);
        shown = cell;
      }
    }
  repaint_ = false;
  const Cursor& cursor = screen.cursor();
  curs_set(cursor.shape == CursorShape::kHidden ? 0 : cursor.shape == CursorShape::kBlock ? 2 : 1);
  if (cursor.row >= 0 && cursor.row < kScreenRows && cursor.col >= 0 && cursor.col < kScreenCols)
    wmove(stdscr, cursor.row, cursor.col);
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalBackend::wait_until_large_enough() {
  while (!large_enough()) {
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    werase(stdscr);
    mvwaddstr(stdscr, 0, 0, terminal_too_small_text(rows, cols).c_str());
    wrefresh(stdscr);
    wtimeout(stdscr, -1);
    wint_t ignored;
    wget_wch(stdscr, &ignored);  // keys are dropped until the screen can be seen again
  }
  clearok(stdscr, TRUE);
  repaint_ = true;
  show(last_);
}

std::optional<int> TerminalBackend::mouse_key() const {
  MEVENT event{};
  if (getmouse(&event) != OK) return std::nullopt;
  if (event.bstate & BUTTON1_DOUBLE_CLICKED) return key_for_mouse(event.y, event.x, true);
  if (event.bstate & BUTTON1_CLICKED) return key_for_mouse(event.y, event.x, false);
  return std::nullopt;  // other buttons, presses without release, wheels
}

void TerminalBackend::report_mouse(bool on) {
  mousemask(on ? BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED : 0, nullptr);
}

std::optional<int> TerminalBackend::translate(int status, unsigned int ch) const {
  if (status == KEY_CODE_YES && ch == KEY_MOUSE) return mouse_key();
  if (status == KEY_CODE_YES) {
    const auto learned = learned_.find(static_cast<int>(ch));
    if (learned != learned_.end()) return learned->second;
    return key_for_curses(static_cast<int>(ch));
  }
  return key_for_character(static_cast<char32_t>(ch));
}

int TerminalBackend::read_key(double seconds) {
  using Steady = std::chrono::steady_clock;
  const auto deadline = Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                            std::chrono::duration<double>(seconds > 0 ? seconds : 0));
  for (;;) {
    int wait_ms = -1;
    if (seconds >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
      wait_ms = static_cast<int>(std::max<long long>(left, 0));
    }
    wtimeout(stdscr, wait_ms);
    wint_t ch = 0;
    const int status = wget_wch(stdscr, &ch);
    if (status == ERR) {
      if (seconds < 0) continue;  // interrupted: keep waiting
      return key::kNone;
    }
    if (status == KEY_CODE_YES && ch == KEY_RESIZE) {
      wait_until_large_enough();
      continue;
    }
    if (const auto code = translate(status, ch)) return *code;
    if (seconds == 0) return key::kNone;  // a key the system does not use
  }
}

void TerminalBackend::tone(double, double) { beep(); }  // the terminal has a bell, not a speaker

}  // namespace platform
