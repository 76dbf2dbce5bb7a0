// Where horalisctl hands its work over: --salida, or standard output when no file was named.
#pragma once

#include <string>

#include "platform/base/system_result.h"

namespace horalisctl {

// The name of --salida as the file routines take it (Windows-1252). The name arrives in the
// terminal's UTF-8, so a name that page cannot hold is refused rather than written under another.
platform::Result<std::string> output_path(const std::string& utf8_path);

// Writes `bytes` to the file named `utf8_path`, or to standard output when it is empty.
platform::Status write_output(const std::string& utf8_path, const std::string& bytes);

}  // namespace horalisctl
