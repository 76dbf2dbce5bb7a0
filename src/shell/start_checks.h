// The checks after a successful log-in: the version gate and the access audit row.
#pragma once

namespace shell {

// Ends the program (SALIR) when the database expects another build, unless the developer user
// chooses to go on.
void check_version();
// Records the log-in in `accesos`; ends the program when that fails.
void record_login();

}  // namespace shell
