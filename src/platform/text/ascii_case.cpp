/*
 * Changes the case of ASCII letters only, one byte at a time; any other byte, including the
 * accented letters of either code page, passes through as it is, and the comparison lowers both
 * sides before matching.
 */
#include "platform/text/ascii_case.h"

namespace platform {
namespace {

char lower_char(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper_char(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lower_char(c);
  return out;
}

std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper_char(c);
  return out;
}

bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
  // Each byte compares with exactly one byte, so texts of different lengths can never match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower_char(a[i]) != lower_char(b[i])) return false;
  return true;
}

}  // namespace platform
