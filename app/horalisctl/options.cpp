#include "options.h"

#include <algorithm>

#include "command_table.h"

namespace horalisctl {
namespace {

ParsedOptions refuse(std::string error) { return {std::nullopt, std::move(error)}; }

// "importar o listado", "a, b o c": the commands, for the messages that name them.
std::string command_names() {
  const auto& commands = command_table();
  std::string names;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (i != 0) names += i + 1 == commands.size() ? " o " : ", ";
    names += commands[i].name;
  }
  return names;
}

bool only_help_or_version(const std::string& argument) {
  return argument == "--help" || argument == "-h" || argument == "--version";
}

// An option the command does not take, once its own rules passed.
std::string check_accepted(const CommandSpec& command, const Options& o) {
  for (const std::string& name : o.given) {
    const auto& accepted = command.options;
    if (std::find(accepted.begin(), accepted.end(), name) == accepted.end())
      return std::string(command.name) + " no acepta " + name;
  }
  return "";
}

}  // namespace

ParsedOptions parse_options(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return refuse("falta la orden (" + command_names() + "); vea --help");
  Options o;
  const std::string& first = arguments.front();
  if (only_help_or_version(first)) {
    find_option(first)->store(o, "");
    return {o, ""};
  }
  const CommandSpec* command = find_command(first);
  if (!command) return refuse("orden desconocida: " + first + " (" + command_names() + ")");
  o.command = first;

  std::string error;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (only_help_or_version(name)) {
      Options asked;
      find_option(name)->store(asked, "");
      return {asked, ""};
    }
    const OptionSpec* option = find_option(name);
    if (option && option->value.empty()) {
      o.given.push_back(name);
      if (std::string refused = option->store(o, ""); !refused.empty()) return refuse(refused);
      continue;
    }
    if (i + 1 >= arguments.size()) return refuse("falta el valor de " + name);
    const std::string& value = arguments[++i];
    if (!option) return refuse("opción desconocida: " + name);
    o.given.push_back(name);
    if (std::string refused = option->store(o, value); !refused.empty()) return refuse(refused);
  }
  if (std::string error = command->check(o); !error.empty()) return refuse(error);
  if (std::string error = check_accepted(*command, o); !error.empty()) return refuse(error);
  return {o, ""};
}

}  // namespace horalisctl
