#include "platform/os/system.h"

#include <sys/utsname.h>

#include "platform/text/codepage.h"
#include "platform/os/files.h"

namespace platform {
using namespace literals;

std::string system_name() {
  struct utsname names {};
  if (::uname(&names) != 0) return "Linux";
  return std::string(names.sysname) + " " + names.release;
}

std::string host_name() {
  struct utsname names {};
  if (::uname(&names) != 0) return {};
  return names.nodename;
}

Result<ProcessEnd> run_program(const std::vector<std::string>& argv, ChildOutput output) {
  auto child = ChildProcess::start(argv, false, output);
  if (!child) return child.status();
  return child.value().finish();
}

Status open_with_associated_program(const std::string& path, const std::string& opener) {
  const std::string what = "No se puede abrir el archivo \"" + path + "\"";
  if (!exists(path)) return Status::failure(what + std::string(": no existe"));
  // An absolute path also keeps a name that begins with '-' from reading as an option; the
  // program finds the file by its name on the disk.
  auto end = run_program({opener, disk_path(absolute_path(path))});
  if (!end) return Status::failure(what + ": " + end.error());
  if (end.value().exit_status != 0)
    return Status::failure(what + ": " + opener + std::string(" terminó con el código "_ansi) +
                           std::to_string(end.value().exit_status));
  return {};
}

}  // namespace platform
