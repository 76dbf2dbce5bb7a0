/*
 * Draws the static controls in the window body colour: a label writes its caption, converted for
 * the console, at its top-left cell, and a group box frames its cell rectangle.
 */
#include "platform/window/static_controls.h"

#include "platform/window/window_colors.h"

namespace platform {

Label::Label(std::string name, int x, int y, std::string caption, int height)
    : Control(std::move(name), PixelRect{x, y, 0, height}), caption_(std::move(caption)) {}

void Label::draw(Console& con, bool) const { con.say(cells().top, cells().left, to_oem(caption_), window_colors::kBody); }

void GroupBox::draw(Console& con, bool) const {
  con.box(cells().top, cells().left, cells().bottom, cells().right, kSingleFrame, window_colors::kBody, std::nullopt);
}

}  // namespace platform
