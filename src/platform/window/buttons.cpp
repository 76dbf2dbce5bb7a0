/*
 * Draws and drives push buttons and check boxes as controls placed in console cells. A button
 * centres its caption in its cell width and runs its action on Enter or Space. A check box shows
 * "[X] " or "[ ] " before its caption and flips its state on the same keys. Both draw in the focus
 * colour while focused.
 */
#include "platform/window/buttons.h"

#include "platform/console/keys.h"
#include "platform/window/window_colors.h"

namespace platform {

Button::Button(std::string name, int x, int y, int width, std::string caption, Action on_click)
    : Control(std::move(name), PixelRect{x, y, width, 24}), caption_(std::move(caption)), on_click_(std::move(on_click)) {}

void Button::draw(Console& con, bool focused) const {
  const int width = cells().cols();
  // Cutting the caption to the width first keeps `pad` from going negative. Example: width 10 and
  // "OK" give pad 4, so the face is "    OK" padded to 10.
  const Oem text = to_oem(caption_).substr(0, static_cast<std::size_t>(width));
  const int pad = (width - static_cast<int>(text.size())) / 2;
  const Oem face = (Oem::blanks(static_cast<std::size_t>(pad)) + text).fit(static_cast<std::size_t>(width));
  con.say(cells().top, cells().left, face, focused ? window_colors::kFocus : window_colors::kButton);
}

void Button::key(int code) {
  if (code == key::kEnter || code == key::kSpace) press();
}

CheckBox::CheckBox(std::string name, int x, int y, std::string caption, bool checked, std::string tooltip, int width)
    : Control(std::move(name), PixelRect{x, y, width, 20}),
      caption_(std::move(caption)),
      checked_(checked),
      tooltip_(std::move(tooltip)) {}

void CheckBox::draw(Console& con, bool focused) const {
  // fit cuts a caption longer than the control's columns.
  const Oem face = Oem::raw(checked_ ? "[X] " : "[ ] ") + to_oem(caption_);
  con.say(cells().top, cells().left, face.fit(static_cast<std::size_t>(cells().cols())),
          focused ? window_colors::kFocus : window_colors::kBody);
}

void CheckBox::key(int code) {
  // Enter and Space flip the state; every other key is ignored.
  if (code == key::kSpace || code == key::kEnter) checked_ = !checked_;
}

}  // namespace platform
