/*
 * Runs one whole session of the program. MAIN saves the console's colours, sets up the console,
 * logs the user in, checks the version and records the log-in, then draws the main screen and
 * binds F1 before handing control to the main menu or the employee browser. normal_end undoes the
 * console changes: it unbinds F1, shows the cursor again, restores the starting colours and clears
 * the screen.
 */
#include "shell/main_program.h"

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "shell/access_rights.h"
#include "shell/dialogs.h"
#include "shell/login.h"
#include "shell/main_menu.h"
#include "shell/session.h"
#include "shell/start_checks.h"
#include "platform/text/trim.h"

namespace shell {

namespace {

void set_up_console() {
  auto& con = platform::console();
  con.set_cursor_shape(platform::CursorShape::kHidden);
  con.set_colors("+g/+n,+w/+n");
}

void draw_main_screen(const std::string& typed_user) {
  auto& con = platform::console();
  con.set_colors("w/b,+w/r,,,+w/b");
  con.clear_screen();
  PANTALLA(kCompanyName, kProgramTitle, typed_user);
}

void bind_help_key(const Screens& screens) {
  // The lambda holds `screens` by reference, so the Screens given to MAIN must outlive this
  // binding; normal_end unbinds F1 before MAIN returns.
  platform::console().bind_key(platform::key::kF1, [&screens](const platform::KeyContext& context) {
    F1_HELP(context.routine, context.line, context.field, screens);
  });
}

// Closes what is open, and gives the terminal back as it was found.
void normal_end(const platform::ColorSetting& colors_at_start) {
  auto& con = platform::console();
  con.unbind_key(platform::key::kF1);
  con.set_cursor_shape(platform::CursorShape::kNormal);
  con.set_colors(colors_at_start);
  con.clear_screen();
}

}  // namespace

void MAIN(const std::optional<std::string>& argument, const Screens& screens) {
  auto& con = platform::console();
  // Read before set_up_console changes the colours, so that normal_end can give back the
  // terminal's own.
  const platform::ColorSetting colors_at_start = con.colors();
  session().CARPETA_TEMP = kTempFolder;
  // A missing or all-blank argument means the detail panel is shown: no argument or "  " gives
  // true, "x" gives false.
  const bool panel = !argument || platform::trim(*argument).empty();
  set_up_console();

  const LoggedIn user = log_in();
  check_version();
  record_login();

  draw_main_screen(user.typed_user);
  bind_help_key(screens);
  con.set_colors("w/b,r/w");
  // With the right, the menu's light bar starts on the entry whose number equals user.connection;
  // without it, the employee browser runs directly, asking for confirmation on leaving.
  if (SISTEMA_PERMITE(kRightConfig, false)) {
    main_menu(screens, user.connection, panel);
  } else if (screens.ABM_EMPLEADOS) {
    screens.ABM_EMPLEADOS(false, panel, true);
  }
  normal_end(colors_at_start);
}

}  // namespace shell
