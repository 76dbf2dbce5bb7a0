/*
 * Opens the place a report goes. A device or file target becomes a FileSink that writes to an open
 * descriptor. A command target starts the program with its input piped and its output captured,
 * then wraps it in a SpoolerSink. Each sink's send() delivers bytes, and finish() either closes
 * the file or waits for the program, turning a non-zero exit into a failure that quotes the first
 * line of the program's output.
 */
#include "platform/printer_sink.h"

#include <cerrno>
#include <fcntl.h>

#include "platform/codepage.h"
#include "platform/files_descriptor.h"
#include "platform/system_process.h"

namespace platform {
using namespace literals;

namespace {

class FileSink final : public PrinterSink {
 public:
  FileSink(FileDescriptor fd, std::string what) : fd_(std::move(fd)), what_(std::move(what)) {}
  Status send(std::string_view bytes) override { return write_all(fd_.get(), bytes, what_); }
  // A failure while closing is reported with the same message as a failed write.
  Status finish() override { return fd_.close(what_); }

 private:
  FileDescriptor fd_;
  std::string what_;
};

class SpoolerSink final : public PrinterSink {
 public:
  SpoolerSink(ChildProcess child, std::string port) : child_(std::move(child)), port_(std::move(port)) {}
  Status send(std::string_view bytes) override { return child_.write_input(bytes); }
  Status finish() override {
    auto end = child_.finish();
    if (!end) return end.status();
    // A zero exit is success, and any captured output is then ignored.
    if (end.value().exit_status == 0) return {};
    return Status::failure(std::string("La orden de impresión de "_ansi) + port_ + " (" + child_.program() +
                           std::string(") terminó con el código "_ansi) + std::to_string(end.value().exit_status) +
                           first_line(end.value().output));
  }

 private:
  // The spooler's own explanation, when it gave one.
  static std::string first_line(const std::string& output) {
    // When there is no newline, find returns npos and the whole output is taken.
    const std::string line = output.substr(0, output.find('\n'));
    // Example: output "lp: no such printer\n..." gives ": lp: no such printer", cut to 200
    // characters.
    return line.empty() ? std::string() : ": " + line.substr(0, 200);
  }
  ChildProcess child_;
  std::string port_;
};

Result<std::unique_ptr<PrinterSink>> open_as_sink(const std::string& path, int flags, const std::string& what) {
  // The flags decide between replacing a report and adding to a device's end; 0666 is still
  // reduced by the umask.
  FileDescriptor fd(::open(path.c_str(), flags | O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
  if (!fd.is_open()) return errno_failure(what, errno);
  return std::unique_ptr<PrinterSink>(new FileSink(std::move(fd), what));
}

}  // namespace

Result<std::unique_ptr<PrinterSink>> open_report_file(const std::string& path) {
  // O_TRUNC makes a report file replace whatever the file held before.
  return open_as_sink(path, O_TRUNC, "No se puede escribir el archivo \"" + path + "\"");
}

Result<std::unique_ptr<PrinterSink>> open_printer_target(const PrinterTarget& target) {
  if (!target.is_command())
    return open_as_sink(target.device, O_APPEND,
                        "No se puede imprimir en " + target.port + " (" + target.device + ")");
  // Input is piped so send() can feed the spooler, and output is captured so finish() can quote
  // its message.
  auto child = ChildProcess::start(target.command, true, ChildOutput::Capture);
  if (!child) return Status::failure("No se puede imprimir en " + target.port + ": " + child.error());
  return std::unique_ptr<PrinterSink>(new SpoolerSink(std::move(child).value(), target.port));
}

}  // namespace platform
