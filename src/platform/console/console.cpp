#include "platform/console/console.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "platform/console/keys.h"
#include "platform/text/codepage.h"

namespace platform {
namespace {

Console*& current() {
  static Console program_console;
  static Console* c = &program_console;
  return c;
}

// A character shown while typing that the database's page lacks would be stored as "?". Every
// typed text (a field, a text box, the text editor, a search) comes through here, so it is
// refused here, as it is typed, before any screen takes it as typed.
bool unstorable(int code) { return key::is_printable(code) && !oem_has_ansi(static_cast<unsigned char>(code)); }

// A handler may read keys too, so the wait loop is re-entered; this many nested handlers means a
// handler is feeding itself its own key.
constexpr int kMaxHandlerDepth = 16;

}  // namespace

void Console::set_colors(std::string_view text) {
  std::string error;
  auto applied = colors_.with(text, &error);
  if (!applied) throw std::invalid_argument(error);
  colors_ = *applied;
}

void Console::say(int row, int col, const Oem& text, Attr attr) {
  screen_.write(row, col, text, attr);
  set_cursor(row, col + static_cast<int>(text.size()));
}

void Console::clear_screen() {
  screen_.clear(0, 0, kLastRow, kLastCol, standard());
  set_cursor(0, 0);
}

void Console::box(int top, int left, int bottom, int right, const Frame& frame, Attr attr,
                  std::optional<unsigned char> fill) {
  screen_.box(top, left, bottom, right, frame, attr, fill);
  set_cursor(top, left);
}

void Console::set_cursor(int row, int col) {
  screen_.cursor().row = row;
  screen_.cursor().col = col;
}

int Console::wait_key(std::source_location where) { return next_key(-1, where); }

int Console::wait_key_for(double seconds, std::source_location where) {
  return next_key(seconds > 0 ? seconds : 0, where);
}

int Console::poll_key(std::source_location where) { return next_key(0, where); }

void Console::push_text(const Oem& text) {
  for (char c : text.str()) pushed_.push_back(static_cast<unsigned char>(c));
}

void Console::bind_key(int code, KeyHandler handler) {
  if (handler)
    handlers_[code] = std::move(handler);
  else
    handlers_.erase(code);
}

KeyHandler Console::key_handler(int code) const {
  auto it = handlers_.find(code);
  return it == handlers_.end() ? KeyHandler{} : it->second;
}

Console::FieldScope::FieldScope(Console& console, std::string name)
    : console_(console), previous_(std::move(console.active_field_)) {
  console_.active_field_ = std::move(name);
}

void Console::tone(double hertz, double ticks) { backend().tone(hertz, ticks); }

void Console::flush() {
  if (backend_) backend_->show(screen_);
}

Backend& Console::backend() {
  if (!backend_) throw std::logic_error("the console has no backend: no terminal was opened");
  return *backend_;
}

int Console::next_key(double seconds, const std::source_location& where) {
  using Steady = std::chrono::steady_clock;
  const auto deadline = Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                            std::chrono::duration<double>(seconds > 0 ? seconds : 0));
  for (;;) {
    int code;
    if (!pushed_.empty()) {
      code = pushed_.front();
      pushed_.pop_front();
    } else {
      double left = seconds;
      if (seconds > 0) left = std::max(0.0, std::chrono::duration<double>(deadline - Steady::now()).count());
      flush();
      code = backend().read_key(left);
      if (code == key::kNone) return key::kNone;
      if (unstorable(code)) {
        tone(300, 1);  // refused as a picture refuses a letter in a number field
        continue;
      }
    }
    last_key_ = code;
    auto handler = key_handler(code);  // a copy: the handler may unbind itself
    if (!handler) return code;
    if (handler_depth_ >= kMaxHandlerDepth) throw std::logic_error("key handlers nested too deep");
    ++handler_depth_;
    try {
      handler(KeyContext{routine_name(where.function_name()), static_cast<int>(where.line()), active_field_});
    } catch (...) {
      --handler_depth_;
      throw;
    }
    --handler_depth_;
  }
}

Console& console() { return *current(); }

ConsoleOverride::ConsoleOverride(Console& replacement) : previous_(current()) { current() = &replacement; }
ConsoleOverride::~ConsoleOverride() { current() = previous_; }

std::string routine_name(std::string_view signature) {
  std::string_view name = signature.substr(0, signature.find('('));
  // Template arguments at the end ("f<int>") are not part of the name.
  for (int depth = 0; !name.empty() && (name.back() == '>' || depth > 0);) {
    if (name.back() == '>') ++depth;
    if (name.back() == '<') --depth;
    name.remove_suffix(1);
  }
  if (const auto cut = name.find_last_of(": "); cut != std::string_view::npos) name = name.substr(cut + 1);
  return std::string(name);
}

}  // namespace platform
