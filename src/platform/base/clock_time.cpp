/*
 * Checks the "HH:MM" form of a time of day.
 */
#include "platform/base/clock_time.h"

namespace platform {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int two_digits(std::string_view text, std::size_t pos) { return (text[pos] - '0') * 10 + (text[pos + 1] - '0'); }

}  // namespace

bool is_clock_time(std::string_view hhmm) {
  if (hhmm.size() != 5 || hhmm[2] != ':') return false;
  for (std::size_t pos : {0u, 1u, 3u, 4u})
    if (!is_digit(hhmm[pos])) return false;
  // Only checked digits are converted here, so "24:00" and "12:60" fail on range, not on form.
  return two_digits(hhmm, 0) <= 23 && two_digits(hhmm, 3) <= 59;
}

}  // namespace platform
