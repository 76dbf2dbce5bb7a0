/*
 * Builds the sinks a Printer sends its bytes to, one class for each kind of target: a report file
 * that replaces the old one, a device path that is appended to, or a spooler program.
 * open_printer_target chooses by whether the target has a command, and file_sink wraps an
 * OutputFile opened elsewhere. Each sink's send() delivers bytes as they come. finish() completes
 * the delivery by committing the file, closing the device, or waiting for the spooler and treating
 * a non-zero exit as a failure.
 */
#include "platform/printing/printer_sink.h"

#include <cerrno>
#include <fcntl.h>

#include "platform/text/codepage.h"
#include "platform/os/files.h"
#include "platform/os/files_descriptor.h"
#include "platform/os/system_process.h"

namespace platform {
using namespace literals;

namespace {

class FileSink final : public PrinterSink {
 public:
  explicit FileSink(OutputFile file) : file_(std::move(file)) {}
  Status send(std::string_view bytes) override { return file_.write(bytes); }
  // The commit happens only here, when Printer::close ends the route.
  Status finish() override { return file_.commit(); }

 private:
  OutputFile file_;
};

// A port's device: reports are added at its end; a file of that name is created when missing.
class DeviceSink final : public PrinterSink {
 public:
  DeviceSink(FileDescriptor fd, std::string what) : fd_(std::move(fd)), what_(std::move(what)) {}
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
    if (end.value().exit_status == 0) return {};
    // The program name goes back to ANSI for the message, just as command_words converted it to
    // UTF-8 for the child.
    return Status::failure(std::string("La orden de impresión de "_ansi) + port_ + " (" + utf8_to_ansi(child_.program()) +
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

Result<std::unique_ptr<PrinterSink>> open_device(const PrinterTarget& target) {
  const std::string what = "No se puede imprimir en " + target.port + " (" + target.device + ")";
  // O_APPEND adds each report at the end; O_NOCTTY keeps a terminal device from becoming this
  // process's controlling terminal; 0666 is still reduced by the umask.
  FileDescriptor fd(::open(disk_path(target.device).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666));
  if (!fd.is_open()) return errno_failure(what, errno);
  return std::unique_ptr<PrinterSink>(new DeviceSink(std::move(fd), what));
}

// The words of a spooler command as a program receives them: in the terminal's UTF-8.
std::vector<std::string> command_words(const std::vector<std::string>& command) {
  std::vector<std::string> words;
  // Each word is converted on its own, so the splitting done on the setting's text is kept.
  for (const std::string& word : command) words.push_back(ansi_to_utf8(word));
  return words;
}

}  // namespace

std::unique_ptr<PrinterSink> file_sink(OutputFile file) { return std::make_unique<FileSink>(std::move(file)); }

Result<std::unique_ptr<PrinterSink>> open_printer_target(const PrinterTarget& target) {
  if (!target.is_command()) return open_device(target);
  // Input is piped so send() can feed the spooler, and output is captured so finish() can quote
  // its message.
  auto child = ChildProcess::start(command_words(target.command), true, ChildOutput::Capture);
  if (!child) return Status::failure("No se puede imprimir en " + target.port + ": " + child.error());
  return std::unique_ptr<PrinterSink>(new SpoolerSink(std::move(child).value(), target.port));
}

}  // namespace platform
