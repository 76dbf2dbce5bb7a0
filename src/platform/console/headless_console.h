// A headless console installed as the program's console for the life of the guard, with a fixed
// clock (27/07/2019 12:30:00 unless changed), so that screen tests run the real routines on a key
// script and then look at the cells:
//
//   platform::HeadlessConsole hc;
//   hc.keys({key::kDown, key::kEnter});
//   hc.checkpoint([&] { EXPECT_EQ(hc.text(3, 7, 5), "Hello"); });
//   int chosen = platform::light_bar_menu(...);
#pragma once

#include <initializer_list>

#include "platform/base/clock.h"
#include "platform/console/console.h"
#include "platform/console/headless_backend.h"

namespace platform {

class HeadlessConsole {
 public:
  HeadlessConsole();
  HeadlessConsole(const HeadlessConsole&) = delete;
  HeadlessConsole& operator=(const HeadlessConsole&) = delete;

  Console& console() { return console_; }
  HeadlessBackend& script() { return *backend_; }
  FixedClock& clock() { return clock_; }

  // The script, as on HeadlessBackend.
  void keys(std::initializer_list<int> codes) { backend_->keys(codes); }
  void type(const Oem& text) { backend_->type(text); }
  void type(std::string_view ascii) { backend_->type(ascii); }
  void checkpoint(HeadlessBackend::Checkpoint check) { backend_->checkpoint(std::move(check)); }
  const std::vector<Tone>& tones() const { return backend_->tones(); }

  // What the screen shows, as readable UTF-8 text, and the colour of a cell.
  std::string text(int row, int col = 0, int width = kScreenCols) const;
  Attr attr(int row, int col) const { return console_.screen().cell(row, col).attr; }

 private:
  FixedClock clock_;
  ClockOverride clock_override_;
  HeadlessBackend* backend_;  // owned by console_
  Console console_;
  ConsoleOverride console_override_;
};

}  // namespace platform
