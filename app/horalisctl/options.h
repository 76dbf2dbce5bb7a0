// The command line of horalisctl: a command and its options, checked before anything connects.
// What each command accepts, and the help texts, are the tables of command_table.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "audit_options.h"
#include "platform/base/date.h"
#include "totals_options.h"

namespace horalisctl {

inline constexpr int kAnyServer = 0;  // --servidor auto

// The page of the listing's text on its way out (see output_encoding.h).
enum class Encoding { kUtf8, kCp850 };

struct Options {
  std::string command;           // the name of a command of the table; empty with --help
  std::vector<std::string> given;  // the options on the command line, as typed
  std::string user;              // --usuario
  // --servidor: 1 local, 2 remoto1, 3 remoto2, or kAnyServer: the first of them that answers.
  int connection = 1;
  std::string rut;               // --rut: one employee
  std::optional<long long> section;  // --seccion: the code of one section of the user's
  platform::Date from, to;       // --desde, --hasta
  std::string output;            // --salida; empty: standard output
  bool printer_bytes = false;    // --impresora: PCL sequences and line characters kept
  std::optional<Encoding> encoding;  // --codificacion; none: chosen by where the listing goes
  std::string encoding_name;     // --codificacion as given, for the command's own check
  TotalsOptions totals;          // --formato, --separador and the csv's page, totales only
  std::string database;          // --base; empty: the company's usual database
  std::string administrator = "root";  // --administrador: the server's administrator account
  std::string account;           // --cuenta: the Horalis user a user command changes
  std::vector<std::string> grant, revoke;  // --dar, --quitar: rights (columns of usuarios)
  std::optional<std::string> sections;     // --secciones: section codes, "1,2,7"
  bool help = false;             // --help
  bool version = false;          // --version
  AuditOptions audit;            // auditoria's own options (audit_command.h)
};

struct ParsedOptions {
  std::optional<Options> options;
  std::string error;  // what is wrong with the command line, in Spanish (UTF-8)
};

// `arguments` excludes the program name; they are UTF-8 as the shell passes them.
ParsedOptions parse_options(const std::vector<std::string>& arguments);

// The text of --help (UTF-8), made from the tables.
std::string help_text();

}  // namespace horalisctl
