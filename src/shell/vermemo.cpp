/*
 * Shows a text read-only in a framed box over rows 6 to 30, converted to the console's code page.
 * Empty colors fall back to a fixed default pair.
 */
#include "platform/console/console.h"
#include "platform/console/screen_keeper.h"
#include "platform/widgets/text_viewer.h"
#include "shell/dialogs.h"

namespace shell {

void VERMEMO(std::string_view text, std::string_view colors) {
  auto& con = platform::console();
  platform::ScreenKeeper keeper;
  con.set_colors(colors.empty() ? std::string_view("+bg/n,+w/n") : colors);
  BOX(6, 2, 30, platform::kLastCol - 2);
  platform::view_text(7, 3, 29, platform::kLastCol - 3, platform::to_oem(text), platform::ViewMode::kReadOnly);
}

}  // namespace shell
