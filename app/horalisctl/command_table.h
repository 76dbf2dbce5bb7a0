// horalisctl's commands and options as tables: the parser, --help, the manual page and the
// shell completion are all made from them, so adding a command is one entry here and one
// handler file, and the four cannot disagree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "options.h"

namespace horalisctl {

struct OptionSpec {
  std::string_view name;   // "--usuario"
  std::string_view value;  // the placeholder of its value in the help ("USUARIO"); empty for a switch
  std::string_view help;   // one paragraph, UTF-8
  // Takes the value (ignored for a switch) into `options`; why it is refused (UTF-8), or empty.
  std::string (*store)(Options& options, const std::string& value);
  // The values the shell may complete after it (space-separated); empty when free text.
  std::string_view choices = {};
};

struct CommandSpec {
  std::string_view name;     // "importar"
  std::string_view summary;  // one paragraph, UTF-8
  std::vector<std::string_view> options;  // the options it accepts, in the order the help lists them
  // Logs in as the Horalis user of --usuario (the same checks as the log-in screen) before
  // `run`; commands that set up the database connect on their own.
  bool logs_in;
  // Rules that involve more than one option; why the command line is refused (UTF-8), or empty.
  std::string (*check)(const Options& options);
  // The exit status; messages go to standard error.
  int (*run)(const Options& options);
};

// Every option, in the order the help lists them; --help and --version are among them.
const std::vector<OptionSpec>& option_table();
// Every command, in the order the help lists them.
const std::vector<CommandSpec>& command_table();

const OptionSpec* find_option(std::string_view name);
const CommandSpec* find_command(std::string_view name);

// The exit statuses every command shares, for the help and the manual.
struct ExitStatusSpec {
  int status;
  std::string_view meaning;
};
const std::vector<ExitStatusSpec>& exit_status_table();

}  // namespace horalisctl
