// Puts back, when it goes out of scope, the screen (or the rectangle a routine draws in), the
// colours and the cursor (place and shape) that a screen routine found on entry: routines draw
// over whatever called them. An exception passing through (the program ending at once) leaves the
// screen to whoever catches it, as the routine left it.
#pragma once

#include <exception>

#include "platform/console/console.h"

namespace platform {

class ScreenKeeper {
 public:
  ScreenKeeper() : ScreenKeeper(0, 0, kLastRow, kLastCol) {}
  ScreenKeeper(int top, int left, int bottom, int right)
      : console_(console()), saved_(console_.save(top, left, bottom, right)), colors_(console_.colors()),
        cursor_(console_.screen().cursor()) {}
  ~ScreenKeeper() {
    if (std::uncaught_exceptions() > exceptions_at_entry_) return;
    console_.restore(saved_);
    console_.set_colors(colors_);
    console_.screen().cursor() = cursor_;
  }
  ScreenKeeper(const ScreenKeeper&) = delete;
  ScreenKeeper& operator=(const ScreenKeeper&) = delete;

 private:
  Console& console_;
  SavedRect saved_;
  ColorSetting colors_;
  Cursor cursor_;
  int exceptions_at_entry_ = std::uncaught_exceptions();
};

}  // namespace platform
