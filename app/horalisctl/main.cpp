// horalisctl: the punch import, the attendance listing and the administration of a company's
// database without a terminal screen, for scheduled jobs and administrators. Each command is an
// entry of command_table.h.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "command_table.h"
#include "horalis_version.h"
#include "login.h"
#include "messages.h"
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
  if (options.help) {
    std::cout << horalisctl::help_text();
    return 0;
  }
  if (options.version) {
    std::cout << "horalisctl " << horalis::kVersion << "\n";
    return 0;
  }
  const horalisctl::CommandSpec& command = *horalisctl::find_command(options.command);
  platform::console().attach(std::make_unique<platform::UnattendedBackend>());
  if (!options.database.empty()) shell::session().database = options.database;
  if (!command.logs_in) return command.run(options);

  if (auto made = platform::make_folder(shell::kTempFolder); !made)
    return horalisctl::fail(horalisctl::utf8(made.error()));

  if (std::string refused = horalisctl::open_session(options, horalisctl::read_password()); !refused.empty())
    return horalisctl::fail(refused);
  return command.run(options);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return horalis::run_program("horalisctl", [&arguments] { return run(arguments); });
}
