/*
 * Applies display pictures. The constructor splits the "@" functions from the template. The format
 * overloads lay values out through it. editable_at and accept decide, position by position, what
 * typing may put in a field. Numbers are rounded to a digit string, then placed right to left in
 * the digit slots with sign and separators. parse_number reads that layout back.
 */
#include "platform/text/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/text/oem_case.h"

namespace platform {
namespace {

bool is_digit_slot(char c) { return c == '9' || c == '#'; }

// The digits of |number| rounded half away from zero to `decimals`, split at the point.
void split_digits(double number, int decimals, std::string& whole, std::string& fraction) {
  // The tiny upward nudge lets a value stored just below a half still round away from zero: 2.675
  // with 2 decimals is 267.4999… in binary, and becomes 268.
  const double scaled = std::round(std::fabs(number) * std::pow(10.0, decimals) * (1 + 1e-13));
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", scaled);
  std::string digits = buf;
  // Pads with zeros so the whole part keeps at least one digit: 0.05 with 2 decimals gives "5",
  // padded to "005", whole "0" and fraction "05".
  if (digits.size() <= static_cast<std::size_t>(decimals))
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  fraction = digits.substr(digits.size() - static_cast<std::size_t>(decimals));
}

// Lets a negative number that rounds to all zeros, such as -0.001 with 2 decimals, show without a
// minus sign.
bool rounds_to_zero(const std::string& whole, const std::string& fraction) {
  return whole.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
}

}  // namespace

bool is_mask_char(char c) {
  switch (c) {
    case '9': case '#': case 'X': case 'x': case '!': case 'A': case 'a': case 'N': case 'n':
    case 'L': case 'l': case 'Y': case 'y':
      return true;
    default:
      return false;
  }
}

Picture::Picture(std::string_view text) {
  // Function letters are read up to the first blank, upper-cased so "@e" acts as "@E"; "S" takes
  // the digits right after it, so "@S30 X" sets a scroll width of 30.
  if (!text.empty() && text.front() == '@') {
    std::size_t i = 1;
    for (; i < text.size() && text[i] != ' '; ++i) {
      const char f = static_cast<char>(oem_upper(static_cast<unsigned char>(text[i])));
      if (f == '!') upper_ = true;
      if (f == 'E') european_ = true;
      if (f == 'S') {
        int width = 0;
        while (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') width = width * 10 + (text[++i] - '0');
        scroll_width_ = width;
      }
    }
    // Drops the blank after the functions too; with no blank, as in "@!", everything is removed
    // and the template is empty.
    text.remove_prefix(i < text.size() ? i + 1 : i);
  }
  mask_ = std::string(text);
}

std::string Picture::number_mask(int width, int decimals) {
  // Keeps at least one digit and one whole digit; width 8 with 2 decimals gives "99999.99", the
  // point taking one column.
  if (decimals <= 0) return std::string(static_cast<std::size_t>(std::max(width, 1)), '9');
  const int whole = std::max(width - decimals - 1, 1);
  return std::string(static_cast<std::size_t>(whole), '9') + "." + std::string(static_cast<std::size_t>(decimals), '9');
}

Oem Picture::format(const Oem& text) const {
  if (!has_mask()) return upper_ ? platform::upper(text) : text;
  std::string out(mask_.size(), ' ');
  for (std::size_t i = 0; i < mask_.size(); ++i) {
    if (!is_mask_char(mask_[i])) {
      out[i] = mask_[i];
      continue;
    }
    // Template and value are matched column by column, not consumed in turn, so a value character
    // under a literal is replaced by the literal; a short value is filled with blanks.
    unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
    if (upper_ || mask_[i] == '!' || mask_[i] == 'L' || mask_[i] == 'Y' || mask_[i] == 'l' || mask_[i] == 'y')
      c = oem_upper(c);
    out[i] = static_cast<char>(c);
  }
  return Oem::raw(std::move(out));
}

Oem Picture::format(double number) const {
  const std::string mask = has_mask() ? mask_ : number_mask(10, 0);
  const auto point = mask.find('.');
  int whole_slots = 0, decimals = 0;
  for (std::size_t i = 0; i < mask.size(); ++i)
    if (is_digit_slot(mask[i])) (point == std::string::npos || i < point ? whole_slots : decimals)++;

  std::string whole, fraction;
  split_digits(number, decimals, whole, fraction);
  const bool negative = number < 0 && !rounds_to_zero(whole, fraction);
  // A template with no whole slots, such as ".99", shows 0.5 as ".50" rather than overflowing.
  if (whole == "0" && whole_slots == 0) whole.clear();
  const char point_char = european_ ? ',' : '.';
  const char thousands_char = european_ ? '.' : ',';

  std::string out = mask;
  // The sign needs a slot of its own; "99" with 123, or with -5, turns every column except the
  // point into '*'.
  if (static_cast<int>(whole.size()) + (negative ? 1 : 0) > whole_slots) {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = i == point ? point_char : '*';
    return Oem::raw(std::move(out));
  }
  // Whole part from the right, then the sign; separators only where a digit stands to their left.
  const std::size_t whole_end = point == std::string::npos ? mask.size() : point;
  std::size_t next_digit = whole.size();
  bool sign_placed = !negative;
  std::size_t leftmost_digit = whole_end;
  // Example: "999,999" with 1234 fills columns 6 to 4 with 4, 3, 2, skips the comma, puts 1 in
  // column 2, blanks columns 1 and 0.
  for (std::size_t i = whole_end; i-- > 0;) {
    if (is_digit_slot(mask[i])) {
      if (next_digit > 0) {
        out[i] = whole[--next_digit];
        leftmost_digit = i;
      } else if (!sign_placed) {
        out[i] = '-';
        sign_placed = true;
      } else {
        out[i] = ' ';
      }
    }
  }
  // A separator left of the leftmost digit is blanked; in the example the comma at column 3 lies
  // right of column 2 and shows.
  for (std::size_t i = 0; i < whole_end; ++i)
    if (mask[i] == ',') out[i] = i > leftmost_digit ? thousands_char : ' ';
  if (point != std::string::npos) {
    out[point] = point_char;
    std::size_t next = 0;
    for (std::size_t i = point + 1; i < mask.size(); ++i)
      if (is_digit_slot(mask[i])) out[i] = next < fraction.size() ? fraction[next++] : '0';
  }
  return Oem::raw(std::move(out));
}

Oem Picture::format(const Date& date) const { return Oem::raw(date.dmy()); }

Oem Picture::format(bool value) const { return Oem::raw(value ? "S" : "N"); }

bool Picture::editable_at(std::size_t pos) const {
  return !has_mask() || (pos < mask_.size() && is_mask_char(mask_[pos]));
}

std::optional<unsigned char> Picture::accept(std::size_t pos, unsigned char typed) const {
  // Control bytes below 32 and DEL are never accepted.
  if (!editable_at(pos) || typed < 32 || typed == 127) return std::nullopt;
  // The template character is upper-cased, so "a", "n", "l", "y" and "x" act as their capitals;
  // without a template every position acts as "X".
  const char m = has_mask() ? static_cast<char>(oem_upper(static_cast<unsigned char>(mask_[pos]))) : 'X';
  unsigned char c = typed;
  switch (m) {
    case '9':
      if (!oem_is_digit(c)) return std::nullopt;
      break;
    case '#':
      if (!oem_is_digit(c) && c != ' ' && c != '+' && c != '-') return std::nullopt;
      break;
    case 'A':
      if (!oem_is_letter(c)) return std::nullopt;
      break;
    case 'N':
      if (!oem_is_letter(c) && !oem_is_digit(c)) return std::nullopt;
      break;
    case 'L':
    case 'Y': {
      c = oem_upper(c);
      // "L" accepts S, N, Y, T or F, "Y" only S, N or Y, stored in upper case.
      const bool yes_no = c == 'S' || c == 'N' || c == 'Y' || (m == 'L' && (c == 'T' || c == 'F'));
      if (!yes_no) return std::nullopt;
      break;
    }
    case '!':
      c = oem_upper(c);
      break;
    default:
      break;
  }
  return upper_ ? oem_upper(c) : c;
}

std::optional<double> parse_number(std::string_view text, bool european) {
  const char point_char = european ? ',' : '.';
  const char thousands_char = european ? '.' : ',';
  std::string clean;
  bool negative = false, seen_digit = false, seen_point = false;
  for (char c : text) {
    // Blanks and thousands separators are skipped anywhere; a minus counts only once and before
    // any digit or point, and a second point rejects the text.
    if (c == ' ' || c == thousands_char) continue;
    if (c == '-' && !seen_digit && !negative && !seen_point) {
      negative = true;
    } else if (c == point_char && !seen_point) {
      seen_point = true;
      clean += '.';
    } else if (c >= '0' && c <= '9') {
      seen_digit = true;
      clean += c;
    } else {
      return std::nullopt;
    }
  }
  // Empty or all-blank text reads as 0, but a lone "-" or point is no number.
  if (!seen_digit) return negative || seen_point ? std::nullopt : std::optional<double>(0.0);
  const double value = std::stod(clean);
  return negative ? -value : value;
}

}  // namespace platform
