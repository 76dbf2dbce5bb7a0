// What the console needs from the device that shows the screen and reads the keyboard: the
// terminal for a user, a key script for tests.
#pragma once

#include "platform/console/screen.h"

namespace platform {

class Backend {
 public:
  virtual ~Backend() = default;
  // Brings the device in step with the buffer and its cursor.
  virtual void show(const Screen& screen) = 0;
  // The next typed key. `seconds` < 0 waits without limit, 0 only looks, > 0 waits at most that
  // long. Returns key::kNone when no key came.
  virtual int read_key(double seconds) = 0;
  // A tone of `hertz` lasting `ticks` of 1/18.2 second.
  virtual void tone(double hertz, double ticks) = 0;
  // Whether mouse clicks come as keys (key::click); devices without a mouse ignore it.
  virtual void report_mouse(bool) {}
};

}  // namespace platform
