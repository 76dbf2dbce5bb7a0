#include "shell/exit.h"

#include "platform/console/console.h"

namespace shell {

using namespace platform::literals;

[[noreturn]] void SALIR() {
  auto& con = platform::console();
  con.set_colors("w/n,n/w");
  con.clear_screen();
  // Local tables close when their screens unwind; nothing else stays open.
  con.set_cursor_shape(platform::CursorShape::kNormal);
  con.say(1, 0, "Salida normal del sistema..."_oem);
  con.flush();
  throw ProgramExit();
}

}  // namespace shell
