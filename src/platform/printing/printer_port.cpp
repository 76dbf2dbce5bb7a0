/*
 * Looks the port up by its exact name and turns its trimmed setting into a target. Text after a
 * leading '|' is split into a spooler command, and any other text is a device path. A missing port
 * and an empty setting give the same failure.
 */
#include "platform/printing/printer_port.h"

#include "platform/text/codepage.h"
#include "platform/text/trim.h"
#include "platform/os/system_command_line.h"

namespace platform {
using namespace literals;

Result<PrinterTarget> resolve_printer_port(std::string_view port, const PrinterPorts& ports) {
  const std::string name(port);
  const std::string not_set = "El puerto de impresora " + name + std::string(" no está configurado"_ansi);
  const auto found = ports.find(name);
  if (found == ports.end()) return Status::failure(not_set);
  const std::string_view text = trim_view(found->second, kWhiteSpace);
  if (text.empty()) return Status::failure(not_set);
  // Example: "/dev/usb/lp0" is a device path, while "|lp -d x" gives the command {"lp", "-d",
  // "x"}.
  if (text.front() != '|') return PrinterTarget{name, std::string(text), {}};
  auto command = split_command_line(text.substr(1));
  if (!command) return Status::failure("El puerto de impresora " + name + ": " + command.error());
  return PrinterTarget{name, {}, std::move(command).value()};
}

}  // namespace platform
