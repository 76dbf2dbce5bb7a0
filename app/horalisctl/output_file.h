// Where horalisctl hands its work over: --salida, or standard output when no file was named.
#pragma once

#include <string>

#include "platform/base/system_result.h"

namespace horalisctl {

// A regular file is replaced only once `bytes` are all written (see platform::write_file); a
// device or a FIFO is written into; a failed write is a failure.
platform::Status write_output(const std::string& utf8_path, const std::string& bytes);

}  // namespace horalisctl
