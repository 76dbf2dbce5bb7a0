/*
 * Reads entries of a Values list by index, giving a fallback when the index is past the end or the
 * entry has another type. Also brings doubles into int range. Both serve code that takes its
 * arguments from template files.
 */
#include "pdf/template_value.h"

#include <climits>
#include <cmath>

namespace pdf {

std::string text_at(const Values& values, std::size_t i, const std::string& fallback) {
  if (i < values.size())
    if (const auto* text = std::get_if<std::string>(&values[i].data)) return *text;
  return fallback;
}

// Infinite and NaN numbers count as missing, so callers never get them.
std::optional<double> number_at(const Values& values, std::size_t i) {
  if (i < values.size())
    if (const auto* number = std::get_if<double>(&values[i].data))
      if (std::isfinite(*number)) return *number;
  return std::nullopt;
}

double number_at(const Values& values, std::size_t i, double fallback) {
  return number_at(values, i).value_or(fallback);
}

bool logical_at(const Values& values, std::size_t i, bool fallback) {
  if (i < values.size())
    if (const auto* logical = std::get_if<bool>(&values[i].data)) return *logical;
  return fallback;
}

int clamp_to_int(double number) {
  // Non-finite input gives 0. Values out of range clamp to the int limits, and the rest truncate
  // toward zero: 3.9 gives 3 and -3.9 gives -3.
  if (!std::isfinite(number)) return 0;
  if (number <= INT_MIN) return INT_MIN;
  if (number >= INT_MAX) return INT_MAX;
  return static_cast<int>(number);
}

}  // namespace pdf
