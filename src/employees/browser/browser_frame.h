// Where the browser's parts go on the screen, and the frame, rules, labels and key line drawn
// once when it opens.
#pragma once

namespace employees {

struct BrowserLayout {
  static constexpr int kListTop = 3;
  static constexpr int kListLeft = 4;
  static constexpr int kListRight = 95;

  bool panel;
  // The panel needs rows 21 to 31 under the list.
  int list_bottom() const { return panel ? 20 : 30; }
};

void draw_browser_frame(const BrowserLayout& layout);

}  // namespace employees
