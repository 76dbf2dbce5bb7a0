/*
 * Keeps each number as a double and a plain decimal text. fixed() prints a computed value with a
 * set number of decimals, and scan() checks the server's text before parse() keeps it. A number
 * written with an exponent is printed again with the decimals its digits imply. integer() and
 * decimals() read the two halves back. Value's accessors return the held alternative, or a default
 * of the kind asked for.
 */
#include "db/value.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/text/trim.h"

namespace db {
namespace {

// Enough for any value a DECIMAL or DOUBLE column can show in plain notation.
constexpr int kMaxDecimals = 30;

// The 400-byte buffer fits the widest double (309 integer digits), a sign, the dot and the 30
// decimals that callers clamp to.
std::string fixed(double value, int decimals) {
  if (value == 0.0) value = 0.0;  // no "-0"
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  // For example, -0.004 with 2 decimals prints "-0.00" and leaves as "0.00".
  std::string text = buffer;
  // A small negative value rounded to zero would still print its sign.
  if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

// ok is set only when the whole text matched. exponent means something only when has_exponent is
// set.
struct Scanned {
  bool ok = false;
  std::size_t fraction_digits = 0;
  bool has_exponent = false;
  long exponent = 0;
};

// Checks the shape [+-]digits[.digits][e[+-]digits] and notes what the text shows.
Scanned scan(std::string_view t) {
  Scanned s;
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++s.fraction_digits;
  }
  // A sign or a dot alone, such as "-" or ".", has no digits and is refused, while "5." and ".5"
  // pass.
  if (digits + s.fraction_digits == 0) return s;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t start = ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exp_digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++exp_digits;
    // "1e" and exponents longer than six digits are refused.
    if (exp_digits == 0 || exp_digits > 6) return s;
    s.has_exponent = true;
    s.exponent = std::strtol(std::string(t.substr(start, i - start)).c_str(), nullptr, 10);
  }
  // Trailing characters, such as "12abc", leave ok false.
  s.ok = i == t.size();
  return s;
}

}  // namespace

// value_ is read back from the rounded text, so value() agrees with str(): (1.0/3, 2) gives "0.33"
// and 0.33.
Number::Number(double value, int decimals) {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  if (!std::isfinite(value)) value = 0.0;
  text_ = fixed(value, decimals);
  value_ = std::strtod(text_.c_str(), nullptr);
}

// A bad shape, or a value strtod cannot hold (not finite), gives the default 0.
Number Number::parse(std::string_view text) {
  std::string_view t = platform::trim_view(text);
  Scanned s = scan(t);
  if (!s.ok) return Number();
  std::string copy(t);
  double value = std::strtod(copy.c_str(), nullptr);
  if (!std::isfinite(value)) return Number();
  Number n;
  n.value_ = value;
  if (s.has_exponent) {
    // The decimals are the fraction digits minus the exponent. "1.5e-3" gives 1+3=4 and prints
    // "0.0015". "1e5" gives -5, which is clamped to 0 and prints "100000".
    long decimals = static_cast<long>(s.fraction_digits) - s.exponent;
    n.text_ = fixed(value, static_cast<int>(std::clamp(decimals, 0L, static_cast<long>(kMaxDecimals))));
  } else {
    // Without an exponent the text is kept as written, with only its form changed: "+.5" becomes
    // "0.5", "-.5" becomes "-0.5", "7." becomes "7", and "-0.00" becomes "0.00".
    if (copy.starts_with('+')) copy.erase(0, 1);
    if (copy.starts_with('.')) copy.insert(0, "0");
    if (copy.starts_with("-.")) copy.insert(1, "0");
    if (copy.ends_with('.')) copy.pop_back();
    n.text_ = value == 0.0 && copy.starts_with('-') ? copy.substr(1) : copy;
  }
  return n;
}

// Values beyond about ±9.2e18 saturate at the long long limits, and below that the fraction is cut
// off.
long long Number::integer() const {
  double truncated = std::trunc(value_);
  if (truncated >= 9.2e18 || truncated <= -9.2e18) return truncated > 0 ? INT64_MAX : INT64_MIN;
  // Integers too wide for a double keep their exact digits in the text.
  if (text_.find('.') == std::string::npos) return std::strtoll(text_.c_str(), nullptr, 10);
  return static_cast<long long>(truncated);
}

// Counts the characters after the dot: "1.50" gives 2 and "2" gives 0.
int Number::decimals() const {
  std::size_t dot = text_.find('.');
  return dot == std::string::npos ? 0 : static_cast<int>(text_.size() - dot - 1);
}

// The accessors below use get_if, which gives null for any other alternative, so they fall back to
// false, 0, an empty date or empty text.
bool Value::as_bool() const {
  const bool* b = std::get_if<bool>(&data_);
  return b != nullptr && *b;
}

Number Value::as_number() const {
  const Number* n = std::get_if<Number>(&data_);
  return n != nullptr ? *n : Number();
}

platform::Date Value::as_date() const {
  const platform::Date* d = std::get_if<platform::Date>(&data_);
  return d != nullptr ? *d : platform::Date();
}

std::string Value::as_text() const {
  const std::string* s = std::get_if<std::string>(&data_);
  return s != nullptr ? *s : std::string();
}

}  // namespace db
