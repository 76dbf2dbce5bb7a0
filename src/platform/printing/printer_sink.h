// Where the printer device's bytes end up: a file, a port device or a spooler program.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/os/files_output.h"
#include "platform/printing/printer_port.h"
#include "platform/base/system_result.h"

namespace platform {

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  virtual Status send(std::string_view bytes) = 0;
  // Delivers everything; for a spooler, waits for it and checks how it ended.
  virtual Status finish() = 0;
};

// A report file; finishing commits it (see files_output.h).
std::unique_ptr<PrinterSink> file_sink(OutputFile file);
// The device or the spooler of a port.
Result<std::unique_ptr<PrinterSink>> open_printer_target(const PrinterTarget& target);

}  // namespace platform
