// The look of the window toolkit on the console: a light grey dialog with a blue title bar, as
// the information box has, and the focused control in the caption's colours.
#pragma once

#include "platform/console/color.h"

namespace platform::window_colors {

using namespace literals;

constexpr Attr kBody = "n/w"_color;
constexpr Attr kCaption = "+w/b"_color;
constexpr Attr kFocus = "+w/b"_color;
constexpr Attr kField = "n/*w"_color;       // text, dates and lists where nothing else is asked
constexpr Attr kButton = "n/bg"_color;
constexpr Attr kHeading = "+w/bg"_color;
constexpr Attr kQuietSelection = "n/bg"_color;  // the selected grid row while the grid has no focus

}  // namespace platform::window_colors
