// horalisctl: the punch import, the attendance listing, the seal check and the audit trail without
// a terminal, for scheduled jobs. It logs in as a Horalis user and runs the same code as the menus.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "messages.h"
#include "login.h"
#include "options.h"
#include "platform/console/console.h"
#include "platform/console/unattended_backend.h"
#include "platform/os/files.h"
#include "shell/session.h"
#include "top_level.h"

namespace {

int run(const std::vector<std::string>& arguments) {
  const auto parsed = horalisctl::parse_options(arguments);
  if (!parsed.options) {
    std::cerr << "horalisctl: " << parsed.error << "\n";
    return horalisctl::kBadCommandLine;
  }
  const horalisctl::Options& options = *parsed.options;
  if (options.command == horalisctl::Command::kHelp) {
    std::cout << horalisctl::help_text();
    return 0;
  }
  platform::console().attach(std::make_unique<platform::UnattendedBackend>());

  if (auto made = platform::make_folder(shell::kTempFolder); !made)
    return horalisctl::fail(horalisctl::utf8(made.error()));

  if (std::string refused = horalisctl::open_session(options, horalisctl::read_password()); !refused.empty())
    return horalisctl::fail(refused);
  switch (options.command) {
    case horalisctl::Command::kImport: return horalisctl::run_import();
    case horalisctl::Command::kVerify: return horalisctl::run_verify(options);
    case horalisctl::Command::kSeal: return horalisctl::run_seal();
    case horalisctl::Command::kAudit: return horalisctl::run_audit(options);
    default: return horalisctl::run_listing(options);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return horalis::run_program("horalisctl", [&arguments] { return run(arguments); });
}
