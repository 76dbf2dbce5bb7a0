// The console: the screen buffer, the colour setting, the cursor, the key queue with its bound
// keys, and the backend that shows the buffer and reads the keyboard. The program has one,
// shared on purpose like the clock: `console()`. Tests install a headless one (headless_console.h).
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>

#include "platform/console/backend.h"
#include "platform/console/color.h"
#include "platform/console/screen.h"

namespace platform {

// What a bound key's handler learns about the wait that read it.
struct KeyContext {
  std::string routine;  // the routine that waited, e.g. "EDIT_TURNO"
  int line = 0;         // its source line
  std::string field;    // name of the form field being read, empty outside a form
};
using KeyHandler = std::function<void(const KeyContext&)>;

class Console {
 public:
  Console() = default;  // without a backend: drawing works, waiting for a key is a fault
  explicit Console(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

  void attach(std::unique_ptr<Backend> backend) { backend_ = std::move(backend); }
  std::unique_ptr<Backend> detach() { return std::move(backend_); }

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  // --- colours
  const ColorSetting& colors() const { return colors_; }
  void set_colors(const ColorSetting& colors) { colors_ = colors; }
  // Applies a setting text over the one in force; malformed text (always a program literal) throws
  // std::invalid_argument.
  void set_colors(std::string_view text);
  std::string color_text() const { return colors_.text(); }
  Attr standard() const { return colors_.standard(); }
  Attr enhanced() const { return colors_.enhanced(); }
  Attr unselected() const { return colors_.unselected(); }

  // --- drawing; text leaves the cursor just after it
  void say(int row, int col, const Oem& text) { say(row, col, text, standard()); }
  void say(int row, int col, const Oem& text, Attr attr);
  // At the cursor.
  void write(const Oem& text) { write(text, standard()); }
  void write(const Oem& text, Attr attr) { say(screen_.cursor().row, screen_.cursor().col, text, attr); }
  void clear(int top, int left, int bottom, int right) { clear(top, left, bottom, right, standard()); }
  void clear(int top, int left, int bottom, int right, Attr attr) { screen_.clear(top, left, bottom, right, attr); }
  // Whole screen in the standard colour; cursor to the top-left corner.
  void clear_screen();
  // Leaves the cursor at (top, left).
  void box(int top, int left, int bottom, int right, const Frame& frame, Attr attr,
           std::optional<unsigned char> fill = ' ');
  SavedRect save(int top, int left, int bottom, int right) const { return screen_.save(top, left, bottom, right); }
  SavedRect save() const { return screen_.save(); }
  void restore(const SavedRect& saved) { screen_.restore(saved); }

  // --- cursor
  int row() const { return screen_.cursor().row; }
  int col() const { return screen_.cursor().col; }
  void set_cursor(int row, int col);
  CursorShape cursor_shape() const { return screen_.cursor().shape; }
  void set_cursor_shape(CursorShape shape) { screen_.cursor().shape = shape; }

  // --- keys. Every wait first hands out pushed keys, then typed ones; a key with a handler is
  // given to its handler and the wait goes on. `where` names the waiting routine for handlers.
  int wait_key(std::source_location where = std::source_location::current());
  // At most `seconds`; key::kNone when the time ran out.
  int wait_key_for(double seconds, std::source_location where = std::source_location::current());
  // The key in the queue, or key::kNone at once.
  int poll_key(std::source_location where = std::source_location::current());
  // The last key a wait read (also while its handler runs).
  int last_key() const { return last_key_; }
  void set_last_key(int code) { last_key_ = code; }
  void push_key(int code) { pushed_.push_back(code); }
  void push_keys(std::initializer_list<int> codes) { pushed_.insert(pushed_.end(), codes); }
  // Each byte of the text as the key of that character.
  void push_text(const Oem& text);
  void clear_pushed_keys() { pushed_.clear(); }

  void bind_key(int code, KeyHandler handler);
  void unbind_key(int code) { handlers_.erase(code); }
  // The handler bound to `code`; empty when none.
  KeyHandler key_handler(int code) const;

  // Name of the form field being read, for key handlers. Forms set it while they read a field.
  const std::string& active_field() const { return active_field_; }
  class FieldScope {
   public:
    FieldScope(Console& console, std::string name);
    ~FieldScope() { console_.active_field_ = std::move(previous_); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

   private:
    Console& console_;
    std::string previous_;
  };

  // --- tones and output
  void tone(double hertz, double ticks);
  // Asks the device to report mouse clicks as keys (key::click), or to stop.
  void report_mouse(bool on) {
    if (backend_) backend_->report_mouse(on);
  }
  // Shows the buffer now (waits do it by themselves; long jobs call it to show progress).
  void flush();

 private:
  int next_key(double seconds, const std::source_location& where);
  Backend& backend();

  Screen screen_;
  ColorSetting colors_;
  std::unique_ptr<Backend> backend_;
  std::deque<int> pushed_;
  std::map<int, KeyHandler> handlers_;
  std::string active_field_;
  int last_key_ = 0;
  int handler_depth_ = 0;
};

// The program's console. Starts without a backend; the program attaches the terminal backend.
Console& console();

// Makes `replacement` the program's console until the guard is destroyed.
class ConsoleOverride {
 public:
  explicit ConsoleOverride(Console& replacement);
  ~ConsoleOverride();
  ConsoleOverride(const ConsoleOverride&) = delete;
  ConsoleOverride& operator=(const ConsoleOverride&) = delete;

 private:
  Console* previous_;
};

// Attaches a backend to a console for the life of the guard. Going, the guard detaches and
// destroys the backend, which for the terminal gives the terminal back, also when an exception
// leaves the guard's scope.
class AttachedBackend {
 public:
  AttachedBackend(Console& console, std::unique_ptr<Backend> backend) : console_(console) {
    console_.attach(std::move(backend));
  }
  ~AttachedBackend() { console_.detach(); }
  AttachedBackend(const AttachedBackend&) = delete;
  AttachedBackend& operator=(const AttachedBackend&) = delete;

 private:
  Console& console_;
};

// "platform::Menu::choose(int)" -> "choose": the bare name of a routine from its signature.
std::string routine_name(std::string_view signature);

}  // namespace platform
