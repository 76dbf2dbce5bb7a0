#include "platform/base/system_result.h"

#include <cstring>

namespace platform {

std::string system_error_text(std::string_view what, int error_number) {
  // strerror_r in its GNU form may return a static text instead of filling the buffer.
  char buffer[256] = {};
  const char* text = strerror_r(error_number, buffer, sizeof buffer);
  return std::string(what) + ": " + text;
}

}  // namespace platform
