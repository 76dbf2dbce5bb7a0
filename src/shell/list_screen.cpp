/*
 * Runs list screens that keep their rows in a scratch table, and their key loop. run_list_screen
 * holds a ScreenKeeper and the colours in an inner scope, creates the table, runs the caller's
 * screen on it and closes it. run_list_keys gives each key to the grid first, stops on Esc and
 * passes every other key to the handler.
 */
#include "shell/list_screen.h"

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/console/screen_keeper.h"
#include "shell/dialogs.h"
#include "shell/exit.h"

namespace shell {

void run_list_screen(std::string_view colors, const ScratchTableMaker& make, std::string_view open_failure,
                     const std::function<void(platform::ScratchTable&)>& screen) {
  platform::Status closed;
  {
    platform::ScreenKeeper keeper;
    platform::console().set_colors(colors);
    auto table = make();
    if (!table) {
      MSGBOX2(open_failure);
      // SALIR throws ProgramExit, so the screen never runs without a table, and the keeper's scope
      // unwinds on the way out.
      SALIR();
    }
    screen(*table.value());
    closed = table.value()->close();
  }
  // Told over the caller's screen, once the list's is gone.
  if (!closed) MSGBOX2("Error:" + closed.error());
}

void run_list_keys(platform::Browse& grid, const std::function<void(int key)>& handle) {
  auto& con = platform::console();
  for (;;) {
    grid.stabilize();
    const int pressed = con.wait_key();
    // A key the grid takes never reaches the Esc check or the handler.
    if (grid.handle_key(pressed)) continue;
    if (pressed == platform::key::kEsc) return;
    handle(pressed);
  }
}

}  // namespace shell
