/*
 * Takes the user from the start screen to a verified log-in in one loop. Each pass draws the
 * screen, offers the connection menu, reads the user code in a form and the password through
 * GETPASS, then connects, selects the database and checks the user. A failed step starts the loop
 * over with the last menu choice highlighted. SALIR is the only way out without a user. A
 * successful check stores the lower-case user code in the session.
 */
#include "shell/login.h"

#include <optional>

#include "db/sql.h"
#include "platform/widgets/alert.h"
#include "platform/console/console.h"
#include "platform/widgets/form.h"
#include "platform/console/keys.h"
#include "platform/widgets/menu.h"
#include "shell/dialogs.h"
#include "shell/exit.h"
#include "shell/session.h"
#include "platform/text/ascii_case.h"
#include "shell/text_routines.h"
#include "shell/user_checks.h"

namespace shell {

using platform::Oem;
using namespace platform::literals;

namespace {

// The menu's fourth prompt, "Cancelar". A choice of 0 ends the program as well.
constexpr int kCancel = 4;

void draw_start_screen() {
  auto& con = platform::console();
  con.clear_screen();
  BOX(2, 5, 4, 34);
  con.say(3, 7, "- Horalis Reloj-Control -"_oem);
  con.say(1, 80, "Versión:"_oem, "w/n"_color);
  con.write(Oem::raw(VERSIONEXE()));
}

int choose_connection(int last_choice) {
  BOX(6, 5, 11, 34);
  const std::vector<platform::MenuPrompt> prompts = {
      {7, 11, " Conección Local  "_oem},
      {8, 11, " Conección Remota 1"_oem},
      {9, 11, " Conección Remota 2"_oem},
      {10, 11, "    Cancelar      "_oem}};
  return platform::light_bar_menu(prompts, last_choice);
}

// The user code, trimmed; nothing when the user leaves with Esc.
std::optional<Oem> read_user_code() {
  auto& con = platform::console();
  BOX(12, 5, 15, 34, "+g/+n");
  con.say(13, 7, "Usuario :"_oem);
  con.say(14, 7, "PassWord:"_oem);
  // A 15-column field. The valid check refuses a code that is blank once trimmed.
  Oem user = Oem::blanks(15);
  platform::Form form;
  form.add(13, 17, "USUARIO", user).valid([&user] { return !user.trimmed().empty(); });
  con.set_cursor_shape(platform::CursorShape::kBlock);
  const bool read = form.read();
  con.set_cursor_shape(platform::CursorShape::kHidden);
  if (!read) return std::nullopt;
  return user.trimmed();
}

Oem read_password() {
  GetpassOptions options;
  options.row = 14;
  options.col = 17;
  options.min_length = 4;
  options.max_length = 10;
  options.color = "+w/+n";
  options.show_cursor = true;
  return GETPASS(options);
}

bool connect(int connection) {
  auto& s = session();
  // Choices 1 to 3 index servers[0] to servers[2]. log_in leaves through SALIR on 0 and 4 before
  // ever calling this.
  const std::string& address = s.settings.servers[static_cast<std::size_t>(connection - 1)];
  platform::console().say(33, 6, to_oem("Conectando con Servidor(" + address + ")..."), "+gr/+n"_color);
  platform::console().flush();
  if (connect_server(connection)) return true;
  MSGBOX2("No se puede conectar con servidor");
  // The server's own error text is shown after the message box.
  VERMEMO("ERROR==>" + s.OSERVER.Error());
  return false;
}

bool select_database() {
  auto& s = session();
  if (s.OSERVER.SelectDB(s.database)) return true;
  platform::alert(to_oem("ERROR;No se puede conectar con; base de datos " + s.database));
  return false;
}

bool verify_user(const Oem& user, const Oem& password) {
  auto& s = session();
  const UserCheck check = check_user(s.OSERVER, to_ansi(user), to_ansi(password));
  if (check != UserCheck::kAccepted) {
    // After a failed query, the server's error is read to clear it. The user then sees only
    // user_check_message's text.
    if (check == UserCheck::kQueryFailed) s.OSERVER.Error();
    MSGBOX2(user_check_message(check));
    return false;
  }
  // The session keeps the code in lower case. The returned LoggedIn keeps it as typed.
  s.COD_USUARIO = platform::ascii_lower(to_ansi(user));
  return true;
}

}  // namespace

LoggedIn log_in() {
  int last_choice = 1;
  for (;;) {
    draw_start_screen();
    const int choice = choose_connection(last_choice);
    if (choice == 0 || choice == kCancel) SALIR();
    last_choice = choice;
    const auto user = read_user_code();
    // Esc in the user form goes back to the start screen; it does not end the program.
    if (!user) continue;
    const Oem password = read_password();
    // The steps stop at the first failure, so no database is selected without a connection. The
    // next pass asks again for the connection, the user and the password.
    if (connect(choice) && select_database() && verify_user(*user, password)) return {choice, user->str()};
  }
}

}  // namespace shell
