/*
 * Builds the `--help` text, the roff entries for the manual's command, option and exit-status
 * sections, and a bash completion script, all from the same command, option and exit-status
 * tables. `help_text` puts each table under its own heading and aligns descriptions through
 * `wrapped` at a fixed column per section. The manual functions write one `.TP` entry per row.
 * `bash_completion` assembles a shell function whose case arms come from the same rows. Every
 * output follows table order, so reordering a table changes all of them alike.
 */
#include "documentation.h"

#include <string_view>

#include "command_table.h"
#include "help_format.h"
#include "options.h"

namespace horalisctl {
namespace {

// Description columns passed to `wrapped` for the command rows, the option labels (name plus
// value, such as "--desde DD/MM/AAAA") and the exit numbers respectively.
constexpr std::size_t kCommandColumn = 22;
constexpr std::size_t kOptionColumn = 25;
constexpr std::size_t kStatusColumn = 6;

using horalis::roff;
using horalis::wrapped;

// Name and value placeholder joined by one blank: "--rut" with "RUT" gives "--rut RUT"; a flag
// with an empty value, such as "--impresora", stays bare.
std::string option_label(const OptionSpec& option) {
  std::string label(option.name);
  if (!option.value.empty()) label += " " + std::string(option.value);
  return label;
}

// The command's option names in table order, separated by single blanks; the separator is added
// only once `names` is non-empty, so there is no leading blank.
std::string list_of_options(const CommandSpec& command) {
  std::string names;
  for (std::string_view name : command.options) names += (names.empty() ? "" : " ") + std::string(name);
  return names;
}

}  // namespace

std::string help_text() {
  std::string text =
      "Uso: horalisctl ORDEN [opciones]\n"
      "Trabajo desatendido y administración de Horalis, en la carpeta de trabajo que tiene horalis.ini.\n"
      "\nÓrdenes:\n";
  for (const CommandSpec& command : command_table()) {
    text += wrapped("  " + std::string(command.name), command.summary, kCommandColumn);
    // An empty label puts the option list on its own line, aligned at the same column as the
    // summary.
    text += wrapped("", "Opciones: " + list_of_options(command), kCommandColumn);
  }
  text += "\nOpciones:\n";
  for (const OptionSpec& option : option_table()) text += wrapped("  " + option_label(option), option.help, kOptionColumn);
  text += "\nEstado de salida:\n";
  for (const ExitStatusSpec& exit : exit_status_table())
    text += wrapped("  " + std::to_string(exit.status), exit.meaning, kStatusColumn);
  text += "\nLos mensajes van a la salida de errores, en UTF-8. Vea también horalisctl(1).\n";
  return text;
}

std::string manual_commands() {
  std::string text;
  for (const CommandSpec& command : command_table()) {
    text += ".TP\n.B " + roff(command.name) + "\n" + roff(command.summary) + "\n";
    text += ".br\nOpciones: " + roff(list_of_options(command)) + ".\n";
  }
  return text;
}

std::string manual_options() {
  std::string text;
  for (const OptionSpec& option : option_table()) {
    text += horalis::roff_option(option.name, option.value, option.help);
  }
  return text;
}

std::string manual_exit_statuses() {
  std::string text;
  for (const ExitStatusSpec& exit : exit_status_table())
    text += ".TP\n.B " + std::to_string(exit.status) + "\n" + roff(exit.meaning) + "\n";
  return text;
}

std::string bash_completion() {
  std::string commands, cases, values;
  for (const CommandSpec& command : command_table()) {
    commands += (commands.empty() ? "" : " ") + std::string(command.name);
    // One arm per command: once that command is word 1, its options plus `--help` are offered.
    cases += "    " + std::string(command.name) + ") options=\"" + list_of_options(command) + " --help\" ;;\n";
  }
  for (const OptionSpec& option : option_table()) {
    // Flags take no value, so they get no arm in the `$prev` case and the next word falls through
    // to the command's option list.
    if (option.value.empty()) continue;
    // With no choices and no file name to complete, nothing is offered and the value is typed
    // freely; choices become compgen words, and ARCHIVO completes file names.
    std::string action = "COMPREPLY=()";
    if (!option.choices.empty())
      action = "COMPREPLY=($(compgen -W \"" + std::string(option.choices) + "\" -- \"$cur\"))";
    else if (option.value == "ARCHIVO")
      action = "COMPREPLY=($(compgen -f -- \"$cur\"))";
    // Each arm returns, so after a value-taking option only its value is completed, never the
    // command's options.
    values += "    " + std::string(option.name) + ") " + action + "; return ;;\n";
  }
  // At word 1 the command names plus `--help` and `--version` are offered; later words get the
  // value arms first, then the options of the command in word 1, and an unknown command gets an
  // empty list through the `*)` arm.
  return "# bash completion for horalisctl, made from its command table\n"
         "_horalisctl() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} options\n"
         "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
         "    COMPREPLY=($(compgen -W \"" + commands + " --help --version\" -- \"$cur\"))\n"
         "    return\n"
         "  fi\n"
         "  case $prev in\n" + values +
         "  esac\n"
         "  case ${COMP_WORDS[1]} in\n" + cases +
         "    *) options=\"\" ;;\n"
         "  esac\n"
         "  COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
         "}\n"
         "complete -F _horalisctl horalisctl\n";
}

}  // namespace horalisctl
