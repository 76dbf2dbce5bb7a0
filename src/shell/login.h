// From the start screen to a verified user: the connection menu, the log-in form, the
// connection, the database and the user check. Every failure comes back to the start screen.
#pragma once

#include <string>

namespace shell {

struct LoggedIn {
  int connection;          // 1 local, 2 remote 1, 3 remote 2
  std::string typed_user;  // trimmed, case kept, as the title band shows it (console page)
};

// Loops until a user is verified; "Cancelar" or Esc in the connection menu ends the program.
LoggedIn log_in();

}  // namespace shell
