/*
 * Resolves a printer port name to its configured target. Port names are compared without regard to
 * letter case, and the first matching setting is trimmed. A setting that starts with '|' becomes a
 * spooler command split into words; any other setting becomes a device path.
 */
#include "platform/printer_port.h"

#include <cctype>

#include "platform/codepage.h"
#include "platform/system_command_line.h"

namespace platform {
using namespace literals;

namespace {

// Compares byte by byte after toupper, so "lpt1" matches "LPT1"; names of different lengths never
// match.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

Result<PrinterTarget> resolve_printer_port(std::string_view port, const PrinterPorts& ports) {
  const std::string name(port);
  const std::string not_set = "El puerto de impresora " + name + std::string(" no está configurado"_ansi);
  // The map is ordered by exact key, so a case-blind search has to scan every entry; when several
  // keys match, the first in map order wins.
  for (const auto& [key, setting] : ports) {
    if (!same_name(key, port)) continue;
    const std::string_view text = trimmed(setting);
    if (text.empty()) return Status::failure(not_set);
    if (text.front() != '|') return PrinterTarget{name, std::string(text), {}};
    auto command = split_command_line(text.substr(1));
    // The splitter's message follows the port name.
    if (!command) return Status::failure("El puerto de impresora " + name + ": " + command.error());
    return PrinterTarget{name, {}, std::move(command).value()};
  }
  return Status::failure(not_set);
}

}  // namespace platform
