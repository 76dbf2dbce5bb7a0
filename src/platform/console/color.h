// Screen colours: the attribute of one cell and the five-pair colour setting.
//
// A pair is written "fg/bg". Each side is either letters (n black, b blue, g green, r red, w white,
// combined as in "bg" cyan, "rb" magenta, "gr" brown) or a number 0..15; a "+" anywhere in the pair
// makes the foreground bright, a "*" the background. The setting lists five pairs separated by
// commas: standard, enhanced, border, background, unselected. An empty pair keeps the one in force.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Foreground in the low four bits, background in the high four (bit 3 of each: bright).
class Attr {
 public:
  constexpr Attr() = default;
  constexpr Attr(int foreground, int background)
      : value_(static_cast<std::uint8_t>((foreground & 15) | (background & 15) << 4)) {}
  constexpr int fg() const { return value_ & 15; }
  constexpr int bg() const { return value_ >> 4; }
  constexpr std::uint8_t value() const { return value_; }
  friend constexpr bool operator==(Attr, Attr) = default;

 private:
  std::uint8_t value_ = 7;  // white on black
};

namespace detail {

// One side of a pair: letters or a number; -1 when it is neither.
constexpr int parse_color_side(std::string_view side) {
  int letters = 0, number = 0;
  bool any_letter = false, any_digit = false;
  for (char c : side) {
    switch (c | 0x20) {  // lower case for letters
      case 'n': any_letter = true; break;
      case 'b': letters |= 1; any_letter = true; break;
      case 'g': letters |= 2; any_letter = true; break;
      case 'r': letters |= 4; any_letter = true; break;
      case 'w': letters |= 7; any_letter = true; break;
      default:
        if (c >= '0' && c <= '9') {
          number = number * 10 + (c - '0');
          any_digit = true;
        } else if (c != ' ' && c != '+' && c != '*') {
          return -1;
        }
    }
  }
  if (any_letter && any_digit) return -1;
  if (any_digit) return number <= 15 ? number : -1;
  return any_letter ? letters : -2;  // -2: nothing given
}

}  // namespace detail

// "+w/r" -> bright white on red; nullopt for text that is not a pair. A missing background is black.
constexpr std::optional<Attr> parse_color_pair(std::string_view pair) {
  const auto slash = pair.find('/');
  const std::string_view fg_text = pair.substr(0, slash);
  const std::string_view bg_text = slash == std::string_view::npos ? std::string_view{} : pair.substr(slash + 1);
  int fg = detail::parse_color_side(fg_text);
  int bg = detail::parse_color_side(bg_text);
  if (fg == -1 || bg == -1 || fg == -2) return std::nullopt;
  if (bg == -2) bg = 0;
  if (pair.find('+') != std::string_view::npos) fg |= 8;
  if (pair.find('*') != std::string_view::npos) bg |= 8;
  return Attr(fg, bg);
}

// Canonical text of a pair, as the setting reports it ("+w/r", "n/bg", "w/12").
std::string color_pair_text(Attr attr);

class ColorSetting {
 public:
  enum Slot { kStandard, kEnhanced, kBorder, kBackground, kUnselected };

  ColorSetting() = default;  // "w/n,n/w,n/n,n/n,n/w"

  // Applies `text` over this setting; nullopt (and the reason) when a pair cannot be read.
  std::optional<ColorSetting> with(std::string_view text, std::string* error = nullptr) const;
  std::string text() const;

  Attr standard() const { return pairs_[kStandard]; }
  Attr enhanced() const { return pairs_[kEnhanced]; }
  Attr border() const { return pairs_[kBorder]; }
  Attr background() const { return pairs_[kBackground]; }
  Attr unselected() const { return pairs_[kUnselected]; }
  Attr operator[](Slot slot) const { return pairs_[slot]; }

  friend bool operator==(const ColorSetting&, const ColorSetting&) = default;

 private:
  std::array<Attr, 5> pairs_ = {Attr(7, 0), Attr(0, 7), Attr(0, 0), Attr(0, 0), Attr(0, 7)};
};

namespace literals {
// "+gr/bg"_color: a pair fixed in the program text; a malformed one does not compile.
consteval Attr operator""_color(const char* text, std::size_t size) {
  const auto attr = parse_color_pair(std::string_view(text, size));
  if (!attr) throw std::logic_error("not a colour pair");
  return *attr;
}
}  // namespace literals

}  // namespace platform
