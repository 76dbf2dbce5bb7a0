// horalisctl verificar: the punch seals checked, what does not hold listed, and the last seal
// of each chain as a receipt.
#include <iostream>

#include "audit/punch_verification.h"
#include "audit/trail_reading.h"
#include "commands.h"
#include "login.h"
#include "messages.h"
#include "platform/text/codepage.h"
#include "shell/access_rights.h"
#include "shell/session.h"

namespace horalisctl {
namespace {

// Prints the number of punches compared, every finding, then the last seal of each chain. The
// chain section is printed even when all seals hold.
void print(const audit::Verification& checked) {
  std::cout << "Marcas comparadas con su sello: " << checked.punches << "\n";
  if (checked.holds()) std::cout << "Todos los sellos corresponden.\n";
  else std::cout << "Sellos que no corresponden: " << checked.findings.size() << "\n";
  // Blank padding of the date's and time's width keeps the columns aligned when a finding has no
  // date or time.
  for (const audit::Finding& f : checked.findings)
    std::cout << "  " << f.rut << "  eslabón " << f.link << "  "
              << (f.date.empty() ? std::string(10, ' ') : f.date.dmy()) << " " << (f.time.empty() ? "     " : f.time)
              << "  " << utf8(f.what) << "\n";
  std::cout << "Último sello de cada cadena:\n";
  for (const audit::ChainEnd& end : checked.chains) {
    std::cout << "  " << end.rut << "  eslabones: " << end.links << "  sello: " << (end.seal.empty() ? "-" : end.seal);
    if (end.late_links > 0) std::cout << "  (sellados tarde: " << end.late_links << ")";
    std::cout << "\n";
  }
}

}  // namespace

std::string check_verify_options(const Options& o) {
  // --rut, --desde and --hasta are allowed, and either date may be given without the other.
  if (!o.output.empty() || o.section || o.printer_bytes || o.encoding)
    return "verificar solo acepta --usuario, --servidor, --rut, --desde y --hasta";
  // The order is checked only when both dates are set, so a range with one open end passes.
  if (!o.from.empty() && !o.to.empty() && o.to < o.from) return "--hasta es anterior a --desde";
  return "";
}

int run_verify(const Options& options) {
  std::string refused;
  if (!user_holds(shell::kRightConfig, refused)) return fail(refused);
  // ruts starts empty and is filled only when --rut is given.
  audit::VerificationScope scope{{}, options.from, options.to};
  if (!options.rut.empty()) {
    // The RUT is converted to Windows-1252 and expanded into that employee's chain keys.
    auto chains = audit::employee_keys(shell::session().OSERVER, platform::utf8_to_ansi(options.rut));
    if (!chains) return fail("Error: " + utf8(chains.error()));
    scope.ruts = chains.value();
  }
  const auto checked = audit::verify_punches(shell::session().OSERVER, scope);
  if (!checked) return fail("Error: " + utf8(checked.error()));
  print(checked.value());
  // The exit status is kFailed when any seal fails to hold, and only after the full report has
  // been printed, so scripts can test the status.
  return checked.value().holds() ? 0 : kFailed;
}

}  // namespace horalisctl
