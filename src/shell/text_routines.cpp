/*
 * Fixed-width text helpers for typed fields: zero-padded numbers, word splitting, HHMM times,
 * clock codes and right padding. The time helpers read the hours from the first two characters and
 * the minutes from the last two through leading_number, so blanks or other characters read as 0.
 */
#include "shell/text_routines.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace shell {
namespace {

// A number read the way a typed field is read: leading blanks, optional sign, digits up to the
// first other character; no digits at all read as 0.
long leading_number(std::string_view text) {
  // Only spaces are skipped, not tabs.
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

}  // namespace

std::string STRZERO(double number, int width) {
  if (width <= 0) return {};
  // Halves round away from zero. The zero test below turns -0.0 into 0.0 so that -0.4 prints "0",
  // not "-0".
  const double rounded = std::round(number);
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0f", rounded == 0 ? 0.0 : rounded);
  std::string text = digits;
  // The sign counts in the width: STRZERO(1234567, 6) gives "******".
  if (static_cast<int>(text.size()) > width) return std::string(width, '*');
  const std::size_t zeros = width - text.size();
  // The zeros go between the sign and the digits: STRZERO(-5, 6) reads "-5", adds 4 zeros and
  // gives "-00005".
  if (text[0] == '-') return "-" + std::string(zeros, '0') + text.substr(1);
  return std::string(zeros, '0') + text;
}

std::vector<std::string> CTOARR(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

namespace {

long hours_of(std::string_view hhmm) { return leading_number(hhmm.substr(0, 2)); }
// For "0930" the minutes are "30". A text shorter than two characters is read whole.
long minutes_of(std::string_view hhmm) { return leading_number(hhmm.size() >= 2 ? hhmm.substr(hhmm.size() - 2) : hhmm); }

}  // namespace

bool VALIDAHORA(std::string_view hhmm) {
  const long hours = hours_of(hhmm);
  const long minutes = minutes_of(hhmm);
  // "2460" fails on its hours (24), and "0075" fails on its minutes (75).
  return hours >= 0 && hours <= 23 && minutes >= 0 && minutes <= 59;
}

// "0930" gives 9 * 60 + 30 = 570.
long minutes_of_day(std::string_view hhmm) { return hours_of(hhmm) * 60 + minutes_of(hhmm); }

std::string CODIRELOJ(std::string_view rut, double employee_code) {
  // A RUT "12345678-9" with code 42 gives "-9" + "000042" = "-9000042".
  std::string tail(rut.size() >= 2 ? rut.substr(rut.size() - 2) : rut);
  return tail + STRZERO(employee_code, 6);
}

std::string pad_right(std::string_view text, std::size_t width) {
  // A longer text is cut to width first. The resize then fills a shorter one with blanks.
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace shell
