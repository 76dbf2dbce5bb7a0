#include "output_file.h"

#include <iostream>

#include "platform/os/files.h"
#include "platform/text/codepage.h"

namespace horalisctl {

using namespace platform::literals;

// Standard output when no file was named. The name arrives in the terminal's UTF-8; inside, paths
// are Windows-1252 (the file routines turn them back into UTF-8), so a name that page cannot
// hold is refused rather than written under another name.
platform::Status write_output(const std::string& utf8_path, const std::string& bytes) {
  if (utf8_path.empty()) {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    if (std::cout) return {};
    return platform::Status::failure(std::string("No se puede escribir en la salida estándar"_ansi));
  }
  const std::string path = platform::utf8_to_ansi(utf8_path);
  if (platform::ansi_to_utf8(path) != utf8_path)
    return platform::Status::failure("El nombre de archivo " + path + " tiene caracteres que no se pueden usar");
  return platform::write_file(path, bytes);
}

}  // namespace horalisctl
