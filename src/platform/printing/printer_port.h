// Printer ports ("LPT1", "LPT2") and what each one stands for on this system.
//
// A port's setting is either a device path, to which the report is written (a file of that name
// is created when missing and reports are added at its end, as a printer would pile them up), or
// a spooler command line written after a '|', as in "|lp -d oficina", which is started without a
// shell (see split_command_line) and receives the report on its standard input.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/system_result.h"

namespace platform {

// Port name -> setting text, as the settings file gives them.
using PrinterPorts = std::map<std::string, std::string>;

struct PrinterTarget {
  std::string port;                  // the name asked for, e.g. "LPT1"
  std::string device;                // a device path, or
  std::vector<std::string> command;  // a spooler's program and arguments
  bool is_command() const { return !command.empty(); }
};

// Finds the port ("LPT1", "LPT2") and reads its setting. A port without a
// setting, an empty setting or a command that cannot be split is an error value.
Result<PrinterTarget> resolve_printer_port(std::string_view port, const PrinterPorts& ports);

}  // namespace platform
