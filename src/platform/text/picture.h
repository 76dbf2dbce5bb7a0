// Display pictures of values and form fields.
//
// A picture is optional functions after "@" ("!" upper case, "E" decimal comma and dot thousands,
// "S<n>" a field n columns wide that scrolls), a blank, and a template. Template characters take a
// character of the value: "9" a digit, "#" a digit, blank or sign, "X" anything, "!" anything
// shown in upper case, "A" a letter, "N" a letter or digit, "L"/"Y" a yes/no letter. Any other
// character is a literal kept in place ("99:99"). In a number's template "." marks the decimal
// point and "," a thousands separator, shown only between digits; "@E" shows them the other way
// round, so "@E 999.999" shows 12 as " 12,000" and "@E 999,999" shows 1234 as "  1.234". A
// number too wide for its template shows as asterisks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/codepage.h"
#include "platform/base/date.h"

namespace platform {

class Picture {
 public:
  Picture() = default;
  Picture(std::string_view text);  // NOLINT: pictures are written as plain literals
  Picture(const char* text) : Picture(std::string_view(text)) {}  // NOLINT

  bool upper() const { return upper_; }
  bool european() const { return european_; }
  // Columns a field shows when it scrolls ("@S<n>"); 0 when it does not.
  int scroll_width() const { return scroll_width_; }
  const std::string& mask() const { return mask_; }
  bool has_mask() const { return !mask_.empty(); }

  Oem format(const Oem& text) const;
  // Without a template: ten columns, no decimals.
  Oem format(double number) const;
  // dd/mm/yyyy; blanks and slashes for the empty date.
  Oem format(const Date& date) const;
  // "S" or "N".
  Oem format(bool value) const;

  // Whether position `pos` of a field with this picture takes typed characters.
  bool editable_at(std::size_t pos) const;
  // The character that typing `typed` at `pos` puts there, or nullopt when it is not allowed.
  std::optional<unsigned char> accept(std::size_t pos, unsigned char typed) const;

  // Template of a number field: the given one, or `width` digits with `decimals` after a point.
  static std::string number_mask(int width, int decimals);

 private:
  bool upper_ = false;
  bool european_ = false;
  int scroll_width_ = 0;
  std::string mask_;
};

bool is_mask_char(char c);

// Reads a number as a number field shows it ("  1.234,50" with `european`); blanks read as 0.
// nullopt for text that is no number.
std::optional<double> parse_number(std::string_view text, bool european);

}  // namespace platform
