// The controls that only show: a label, as wide as its text, and a frame (group box) without a caption
// around other controls.
#pragma once

#include <string>

#include "platform/window/control.h"

namespace platform {

class Label final : public Control {
 public:
  // `caption` is Windows-1252.
  Label(std::string name, int x, int y, std::string caption, int height = 20);
  const std::string& caption() const { return caption_; }
  bool takes_focus() const override { return false; }
  bool is_label() const override { return true; }
  int content_width() const override { return static_cast<int>(caption_.size()); }
  void draw(Console& con, bool focused) const override;

 private:
  std::string caption_;
};

class GroupBox final : public Control {
 public:
  GroupBox(std::string name, PixelRect place) : Control(std::move(name), place) {}
  bool takes_focus() const override { return false; }
  bool single_row() const override { return false; }
  void draw(Console& con, bool focused) const override;
};

}  // namespace platform
