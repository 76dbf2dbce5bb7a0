/*
 * Sends finished output bytes either to standard output or to a named file, after converting the
 * UTF-8 file name to the page the file routines take.
 */
#include "output_file.h"

#include <iostream>

#include "platform/os/files.h"
#include "platform/text/codepage.h"

namespace horalisctl {

using namespace platform::literals;

platform::Result<std::string> output_path(const std::string& utf8_path) {
  std::string path = platform::utf8_to_ansi(utf8_path);
  // Round trip: converting back must give the original UTF-8 name, otherwise some character was
  // lost or changed on the way to Windows-1252.
  if (platform::ansi_to_utf8(path) != utf8_path)
    return platform::Status::failure("El nombre de archivo " + path + " tiene caracteres que no se pueden usar");
  return path;
}

platform::Status write_output(const std::string& utf8_path, const std::string& bytes) {
  // An empty path means standard output. The stream is flushed so that a write failure shows in
  // its state before success is returned.
  if (utf8_path.empty()) {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    if (std::cout) return {};
    return platform::Status::failure(std::string("No se puede escribir en la salida estándar"_ansi));
  }
  const platform::Result<std::string> path = output_path(utf8_path);
  // A refused name stops here, before any file is written.
  if (!path) return path.status();
  return platform::write_file(path.value(), bytes);
}

}  // namespace horalisctl
