// horalisctl sellar: late seals for the punches stored before the database had seals.
#include <iostream>

#include "audit/late_seals.h"
#include "commands.h"
#include "login.h"
#include "messages.h"
#include "shell/access_rights.h"
#include "shell/session.h"

namespace horalisctl {

std::string check_seal_options(const Options& o) {
  // Any listing option set, even --impresora or --codificacion alone, refuses the command.
  if (!o.rut.empty() || o.section || !o.from.empty() || !o.to.empty() || !o.output.empty() || o.printer_bytes ||
      o.encoding)
    return "sellar solo acepta --usuario y --servidor";
  return "";
}

int run_seal() {
  std::string refused;
  // The configuration right is checked before the database is touched, so nothing is sealed
  // without it.
  if (!user_holds(shell::kRightConfig, refused)) return fail(refused);
  const auto sealed = audit::seal_older_punches(shell::session().OSERVER);
  // A failure part-way keeps the seals already written, so the message asks for a rerun rather
  // than reporting total failure.
  if (!sealed) return fail("Error: " + utf8(sealed.error()) + " (lo sellado hasta ahí queda; vuelva a ejecutar)");
  std::cout << "Marcas selladas tarde: " << sealed.value().punches << " en " << sealed.value().chains << " cadenas\n";
  return 0;
}

}  // namespace horalisctl
