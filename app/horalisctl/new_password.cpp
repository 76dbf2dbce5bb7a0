/*
 * Asks for the new password twice without echo and returns it in Windows-1252, refusing it when
 * empty, when the two entries differ, or when conversion changes it.
 */
#include "new_password.h"

#include "messages.h"
#include "platform/text/codepage.h"
#include "secret_prompt.h"

namespace horalisctl {

std::optional<std::string> ask_new_password() {
  const std::string first = horalis::read_secret("Clave nueva del usuario: ");
  const std::string second = horalis::read_secret("Repita la clave: ");
  if (first.empty()) {
    fail("la clave no puede quedar vacía; no se cambió nada");
    return std::nullopt;
  }
  if (first != second) {
    fail("las dos claves no coinciden; no se cambió nada");
    return std::nullopt;
  }
  const std::string password = platform::utf8_to_ansi(first);
  // A character with no Windows-1252 form would come back changed, so the stored password would
  // differ from the one typed.
  if (platform::ansi_to_utf8(password) != first) {
    fail("la clave tiene caracteres que Horalis no puede guardar; no se cambió nada");
    return std::nullopt;
  }
  return password;
}

}  // namespace horalisctl
