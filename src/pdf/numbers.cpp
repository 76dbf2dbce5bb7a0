#include "pdf/numbers.h"

#include <array>
#include <charconv>
#include <cmath>

namespace pdf {

namespace {
// Enough for the widest fixed-notation double (309 integer digits) and its decimals.
using NumberBuffer = std::array<char, 400>;
}  // namespace

std::string fixed2(double value) {
  if (!std::isfinite(value)) value = 0.0;
  NumberBuffer buffer;
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                 std::chars_format::fixed, 2);
  std::string text(buffer.data(), ec == std::errc() ? end : buffer.data());
  // A tiny negative value rounds to "-0.00", which reads oddly and compares unequal as text.
  if (text == "-0.00") text = "0.00";
  return text;
}

std::string integer_text(std::int64_t value) { return std::to_string(value); }

std::string zero_padded(int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return digits;
}

std::string shortest_decimal(double value) {
  if (!std::isfinite(value)) value = 0.0;
  if (value == 0.0) return "0";
  NumberBuffer buffer;
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                 std::chars_format::fixed);
  return std::string(buffer.data(), ec == std::errc() ? end : buffer.data());
}

}  // namespace pdf
