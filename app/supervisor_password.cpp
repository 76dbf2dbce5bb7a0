/*
 * Asks for a new supervisor password, converts it to the ANSI code page, checks it, confirms it
 * only on a terminal and passes it to the settings store; messages go to standard error and the
 * result is an exit status, 0 when stored and 1 otherwise.
 */
#include "supervisor_password.h"

#include <unistd.h>

#include <cctype>
#include <iostream>

#include "platform/text/codepage.h"
#include "secret_prompt.h"
#include "shell/settings.h"

namespace horalis {
namespace {

// The alphabet of the password field: a-z, A-Z, 0-9, ñ and Ñ; 4 to 10 of them.
bool acceptable(const std::string& ansi) {
  if (ansi.size() < 4 || ansi.size() > 10) return false;
  for (unsigned char c : ansi)
    if (!std::isalnum(c) && c != 0xF1 && c != 0xD1) return false;
  return true;
}

}  // namespace

int set_supervisor_password(const std::string& settings_path) {
  const std::string first = platform::utf8_to_ansi(read_secret("Nueva clave de supervisor: "));
  if (!acceptable(first)) {
    std::cerr << "La clave debe tener de 4 a 10 letras o dígitos.\n";
    return 1;
  }
  // Piped input supplies a single line, so the repeat is asked for only on a terminal.
  if (::isatty(STDIN_FILENO) && platform::utf8_to_ansi(read_secret("Repítala: ")) != first) {
    std::cerr << "Las claves no coinciden.\n";
    return 1;
  }
  const std::string error = shell::store_supervisor_password(settings_path, first);
  if (!error.empty()) {
    std::cerr << platform::ansi_to_utf8(error) << "\n";
    return 1;
  }
  std::cerr << "Clave de supervisor guardada en " << settings_path << ".\n";
  return 0;
}

}  // namespace horalis
