/*
 * Strips a set of characters from text ends. If every character is in the set, trim_view gives
 * empty text, and trim_right does too, since npos plus one wraps to 0.
 */
#include "platform/text/trim.h"

namespace platform {

std::string_view trim_view(std::string_view text, std::string_view strip) {
  const std::size_t first = text.find_first_not_of(strip);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(strip) - first + 1);
}

std::string trim(std::string_view text, std::string_view strip) { return std::string(trim_view(text, strip)); }

std::string trim_right(std::string_view text, std::string_view strip) {
  return std::string(text.substr(0, text.find_last_not_of(strip) + 1));
}

}  // namespace platform
