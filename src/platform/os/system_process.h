// Programs started by the system: always an argument vector, never a shell.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "platform/os/files_descriptor.h"
#include "platform/base/system_result.h"

namespace platform {

// Where a started program's standard output and error go. The console owns the terminal, so a
// program that wrote on it would spoil the screen: the default is to drop what it writes.
enum class ChildOutput {
  Discard,  // to /dev/null
  Capture,  // kept and handed back when the program ends (both streams, in order)
  Inherit,  // the program writes where this process writes
};

struct ProcessEnd {
  int exit_status = 0;
  std::string output;  // what it wrote, with ChildOutput::Capture
};

class ChildProcess {
 public:
  // Starts argv[0] (looked up in PATH when it has no '/') with the rest as its arguments. Its
  // standard input is a pipe fed with write_input() when `feed_input`, else empty (/dev/null).
  static Result<ChildProcess> start(const std::vector<std::string>& argv, bool feed_input, ChildOutput output);

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // A program never waited for would stay behind as a zombie: end its input and wait.
  ~ChildProcess();

  Status write_input(std::string_view bytes);
  // Ends its input, waits for it to finish and returns its exit status (and captured output).
  // Death by a signal is an error value.
  Result<ProcessEnd> finish();

  const std::string& program() const { return program_; }

 private:
  ChildProcess(pid_t pid, std::string program, FileDescriptor input, FileDescriptor captured);
  Result<int> wait_for_exit();

  pid_t pid_ = -1;
  std::string program_;
  FileDescriptor input_;
  FileDescriptor captured_;
};

}  // namespace platform
