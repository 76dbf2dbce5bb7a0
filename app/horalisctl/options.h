// The command line of horalisctl: a command and its options, checked before anything connects.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/date.h"
#include "totals_options.h"

namespace horalisctl {

enum class Command { kHelp, kImport, kListing, kTotals };

inline constexpr int kAnyServer = 0;  // --servidor auto

// The page of the listing's text on its way out (see output_encoding.h).
enum class Encoding { kUtf8, kCp850 };

struct Options {
  Command command = Command::kHelp;
  std::string user;              // --usuario
  // --servidor: 1 local, 2 remoto1, 3 remoto2, or kAnyServer: the first of them that answers.
  int connection = 1;
  std::string rut;               // --rut: one employee
  std::optional<long long> section;  // --seccion: the code of one section of the user's
  platform::Date from, to;       // --desde, --hasta
  std::string output;            // --salida; empty: standard output
  bool printer_bytes = false;    // --impresora: PCL sequences and line characters kept
  std::optional<Encoding> encoding;  // --codificacion; none: chosen by where the listing goes
  TotalsOptions totals;          // totales only
};

struct ParsedOptions {
  std::optional<Options> options;
  std::string error;  // what is wrong with the command line, in Spanish (UTF-8)
};

// `arguments` excludes the program name; they are UTF-8 as the shell passes them.
ParsedOptions parse_options(const std::vector<std::string>& arguments);

// The text of --help (UTF-8).
std::string help_text();

}  // namespace horalisctl
