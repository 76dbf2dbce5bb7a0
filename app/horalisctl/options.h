// The command line of horalisctl: a command and its options, checked before anything connects.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "audit_options.h"
#include "platform/base/date.h"

namespace horalisctl {

enum class Command { kHelp, kImport, kListing, kVerify, kSeal, kAudit };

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
  AuditOptions audit;            // auditoria's own options (audit_command.h)
};

struct ParsedOptions {
  std::optional<Options> options;
  std::string error;  // what is wrong with the command line, in Spanish (UTF-8)
};

// Each command's own rules for its options.
std::string check_verify_options(const Options& options);
std::string check_seal_options(const Options& options);
std::string check_audit_options(const Options& options);

// `arguments` excludes the program name; they are UTF-8 as the shell passes them.
ParsedOptions parse_options(const std::vector<std::string>& arguments);

// The text of --help (UTF-8).
std::string help_text();

}  // namespace horalisctl
