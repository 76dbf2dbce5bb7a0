/*
 * Starts a program from an argument vector through posix_spawnp and waits for it.
 * ChildProcess::start fills a SpawnSetup that gives the child its standard input (a pipe or
 * /dev/null), its output (an unnamed temporary file, /dev/null, or left as it is) and closes every
 * other descriptor. It then spawns the program and returns a ChildProcess holding the pid, the
 * pipe's write end and the capture file. finish() closes the input, waits for the exit, then
 * rewinds and reads the capture file; the destructor calls finish() for a child that was never
 * finished.
 */
#include "platform/os/system_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/text/codepage.h"

extern char** environ;

namespace platform {
using namespace literals;

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// An unnamed file for the captured output: unlike a pipe, it never blocks the program and never
// keeps us waiting on a background process that inherited it.
Result<FileDescriptor> capture_file() {
  // An empty TMPDIR is treated the same as an unset one.
  const char* folder = std::getenv("TMPDIR");
  const std::string dir = folder && *folder ? folder : "/tmp";
  // O_TMPFILE makes a file with no name; where the file system refuses it, a named file is created
  // and unlinked at once, which gives the same result.
  FileDescriptor fd(::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (fd.is_open()) return fd;
  // mkostemp replaces the trailing X characters in place, which is why the name is passed as
  // writable data.
  std::string name = dir + "/horalis-XXXXXX";
  fd = FileDescriptor(::mkostemp(name.data(), O_CLOEXEC));
  if (!fd.is_open()) return errno_failure("No se puede crear el archivo de salida del programa", errno);
  ::unlink(name.c_str());
  return fd;
}

// File actions and attributes of posix_spawn, released on every path.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
    // The child starts with no blocked signals and the default action for SIGPIPE, whatever this
    // process has set for itself.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    // The mask and the default actions set above take effect only with these flags.
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  void input_from(int fd) { posix_spawn_file_actions_adddup2(&actions_, fd, STDIN_FILENO); }
  void input_empty() { posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0); }
  void output_to(int fd) {
    posix_spawn_file_actions_adddup2(&actions_, fd, STDOUT_FILENO);
    // Both streams share one open file description and so one offset, which keeps their text in
    // the order it was written.
    posix_spawn_file_actions_adddup2(&actions_, fd, STDERR_FILENO);
  }
  void output_dropped() {
    posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The previous action has just opened /dev/null as stdout, so this sends stderr to the same
    // place.
    posix_spawn_file_actions_adddup2(&actions_, STDOUT_FILENO, STDERR_FILENO);
  }
  // Descriptors the program should not hold (database socket, terminal, other reports).
  void close_the_rest() { posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1); }

  int spawn(pid_t& pid, const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // posix_spawnp takes char* const[] but only reads the strings; argv outlives the call.
    for (const std::string& word : argv) args.push_back(const_cast<char*>(word.c_str()));
    args.push_back(nullptr);
    // posix_spawnp returns an error number instead of setting errno, which is why start passes
    // that number to errno_failure.
    return posix_spawnp(&pid, args[0], &actions_, &attributes_, args.data(), environ);
  }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

}  // namespace

Result<ChildProcess> ChildProcess::start(const std::vector<std::string>& argv, bool feed_input, ChildOutput output) {
  if (argv.empty() || argv[0].empty()) return Status::failure(std::string("No se indicó el programa que se debe ejecutar"_ansi));
  const std::string what = "No se puede ejecutar " + quoted(argv[0]);
  SpawnSetup setup;

  FileDescriptor pipe_read, pipe_write;
  if (feed_input) {
    int fds[2];
    // O_CLOEXEC keeps both ends out of the program; dup2 clears the flag on the copy, so the read
    // end still reaches the program as its standard input.
    if (::pipe2(fds, O_CLOEXEC) != 0) return errno_failure(what, errno);
    pipe_read = FileDescriptor(fds[0]);
    pipe_write = FileDescriptor(fds[1]);
    setup.input_from(pipe_read.get());
  } else {
    setup.input_empty();
  }

  FileDescriptor captured;
  if (output == ChildOutput::Capture) {
    auto file = capture_file();
    if (!file) return file.status();
    captured = std::move(file).value();
    setup.output_to(captured.get());
  } else if (output == ChildOutput::Discard) {
    setup.output_dropped();
  }
  // This action comes after the dup2 actions, so descriptors 0 to 2 are already in place when
  // everything from 3 up is closed.
  setup.close_the_rest();

  pid_t pid = -1;
  if (const int error = setup.spawn(pid, argv); error != 0) return errno_failure(what, error);
  // pipe_read is closed when start returns, so this process keeps only the write end, and the
  // program sees end of file once finish closes it.
  return ChildProcess(pid, argv[0], std::move(pipe_write), std::move(captured));
}

ChildProcess::ChildProcess(pid_t pid, std::string program, FileDescriptor input, FileDescriptor captured)
    : pid_(pid), program_(std::move(program)), input_(std::move(input)), captured_(std::move(captured)) {}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), program_(std::move(other.program_)), input_(std::move(other.input_)),
      captured_(std::move(other.captured_)) {
  // A pid of -1 stops the moved-from object's destructor from waiting.
  other.pid_ = -1;
}

ChildProcess::~ChildProcess() {
  // Runs only for a child not yet waited for, because wait_for_exit sets pid_ to -1.
  if (pid_ > 0) (void)finish();
}

Status ChildProcess::write_input(std::string_view bytes) {
  if (!input_.is_open()) return Status::failure("El programa " + quoted(program_) + " no recibe datos");
  return write_all(input_.get(), bytes, "No se pueden enviar datos al programa " + quoted(program_));
}

Result<int> ChildProcess::wait_for_exit() {
  int status = 0;
  pid_t waited;
  // The wait is retried when a signal interrupts it.
  while ((waited = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
  }
  // errno is saved before any later call can change it.
  const int error = errno;
  // The pid is cleared even when the wait fails, so neither finish nor the destructor waits a
  // second time.
  pid_ = -1;
  if (waited < 0) return errno_failure("No se puede esperar al programa " + quoted(program_), error);
  if (WIFSIGNALED(status))
    return Status::failure("El programa " + quoted(program_) + std::string(" terminó por la señal "_ansi) +
                           std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")");
  // For a normal exit this is the program's status, from 0 to 255.
  return WEXITSTATUS(status);
}

Result<ProcessEnd> ChildProcess::finish() {
  if (pid_ <= 0) return Status::failure("El programa " + quoted(program_) + std::string(" ya terminó"_ansi));
  // Closing the write end first lets a program that reads to the end of its input finish; waiting
  // with the pipe still open could leave both processes waiting on each other.
  input_.reset();
  auto exit_status = wait_for_exit();
  if (!exit_status) return exit_status.status();
  ProcessEnd end{exit_status.value(), {}};
  if (captured_.is_open()) {
    const std::string what = "No se puede leer la salida del programa " + quoted(program_);
    // The program's writes left the shared offset at the end of the file, so reading must start
    // again from offset 0.
    if (::lseek(captured_.get(), 0, SEEK_SET) < 0) return errno_failure(what, errno);
    auto output = read_all(captured_.get(), what);
    if (!output) return output.status();
    end.output = std::move(output).value();
    captured_.reset();
  }
  return end;
}

}  // namespace platform
