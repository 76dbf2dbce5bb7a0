// Puts back, when it goes out of scope, the screen, the colours and the cursor that a screen
// routine found on entry: routines draw over whatever called them, and every way out (a return,
// an exception) must leave the caller's screen as it was.
#pragma once

#include "platform/console.h"

namespace platform {

class ScreenKeeper {
 public:
  ScreenKeeper() : console_(console()), saved_(console_.save()), colors_(console_.colors()),
                   cursor_(console_.screen().cursor()) {}
  ~ScreenKeeper() {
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
};

}  // namespace platform
