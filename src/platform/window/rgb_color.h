// Colours given as red, green and blue, as the window toolkit's callers write them, shown in the
// nearest of the console's sixteen colours.
#pragma once

namespace platform {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// The console colour number (0..15, as in colour pairs) nearest to `rgb`.
int nearest_console_color(const Rgb& rgb);

}  // namespace platform
