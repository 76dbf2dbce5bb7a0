// Text and code pages.
//
// Inside the program text is single-byte: Windows-1252 ("ansi") for the database and the
// program's own literals, code page 850 ("oem") for what the console shows. One character is
// one byte is one column. Source files are UTF-8, so literals go through `_ansi` or `_oem`,
// which convert at compile time (an unmappable character does not compile).
//
// `Oem` is a distinct type so that the compiler catches text that reaches the screen without
// its conversion: screens and widgets take `Oem`, the database and files take std::string.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Unicode code point of each byte 0x80..0xFF (0 where the page has no character).
constexpr std::array<char32_t, 128> kCp850HighTable = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

constexpr std::array<char32_t, 128> kCp1252HighTable = [] {
  std::array<char32_t, 128> t{};
  constexpr char32_t c1[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                               0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  for (int i = 0; i < 32; ++i) t[i] = c1[i];
  for (int i = 32; i < 128; ++i) t[i] = static_cast<char32_t>(0x80 + i);
  return t;
}();

// Byte of `page` for a code point; '\0' (and ok=false) when the page lacks it.
constexpr unsigned char byte_for(const std::array<char32_t, 128>& page, char32_t cp, bool& ok) {
  ok = true;
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  for (int i = 0; i < 128; ++i)
    if (page[i] == cp) return static_cast<unsigned char>(0x80 + i);
  ok = false;
  return '?';
}

constexpr char32_t code_point_of(const std::array<char32_t, 128>& page, unsigned char b) {
  return b < 0x80 ? b : page[b - 0x80];
}

// Whether a code page 850 character has one in Windows-1252, the page text is stored in (the
// frame characters, "ı" and "‗" have none).
constexpr bool oem_has_ansi(unsigned char oem) {
  bool ok = false;
  byte_for(kCp1252HighTable, code_point_of(kCp850HighTable, oem), ok);
  return ok;
}

// Decodes one UTF-8 sequence starting at s[i]; advances i. Invalid bytes decode as U+FFFD.
constexpr char32_t decode_utf8(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (more < 0) return 0xFFFD;
  char32_t cp = b & (0x3F >> more);
  for (int k = 0; k < more; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

std::string encode_utf8(char32_t cp);

// Text in code page 850, as the console shows it.
class Oem {
 public:
  Oem() = default;
  // Bytes that already are code page 850 (typed keys, frame characters, picture output).
  static Oem raw(std::string bytes) { Oem o; o.bytes_ = std::move(bytes); return o; }
  static Oem blanks(std::size_t n) { return raw(std::string(n, ' ')); }

  const std::string& str() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }
  char operator[](std::size_t i) const { return bytes_[i]; }

  Oem substr(std::size_t pos, std::size_t n = std::string::npos) const {
    return pos >= bytes_.size() ? Oem{} : raw(bytes_.substr(pos, n));
  }
  // Cut or fill with blanks on the right to exactly `width` columns.
  Oem fit(std::size_t width) const {
    std::string s = bytes_.substr(0, width);
    s.resize(width, ' ');
    return raw(std::move(s));
  }
  Oem trimmed() const;
  Oem& operator+=(const Oem& o) { bytes_ += o.bytes_; return *this; }
  friend Oem operator+(Oem a, const Oem& b) { a += b; return a; }
  friend bool operator==(const Oem&, const Oem&) = default;
  friend auto operator<=>(const Oem&, const Oem&) = default;

 private:
  std::string bytes_;
};

// Windows-1252 -> 850 and back; a character the other page lacks becomes '?'.
Oem to_oem(std::string_view ansi);
std::string to_ansi(const Oem& oem);
// For the terminal and for tests that compare with readable text.
std::string oem_to_utf8(const Oem& oem);
std::string ansi_to_utf8(std::string_view ansi);
// UTF-8 -> a page at run time (outside text, command-line arguments); unmappable -> '?'.
std::string utf8_to_ansi(std::string_view utf8);
Oem utf8_to_oem(std::string_view utf8);

namespace detail {
template <std::size_t N>
struct Utf8Literal {
  char data[N]{};
  constexpr Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) data[i] = s[i];
  }
  constexpr std::string_view view() const { return {data, N - 1}; }
};

template <const std::array<char32_t, 128>& Page, Utf8Literal S>
struct Converted {
  static constexpr std::size_t length = [] {
    std::size_t n = 0;
    for (std::size_t i = 0; i < S.view().size(); ++n) decode_utf8(S.view(), i);
    return n;
  }();
  static constexpr std::array<char, length + 1> value = [] {
    std::array<char, length + 1> out{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < S.view().size();) {
      bool ok = false;
      unsigned char b = byte_for(Page, decode_utf8(S.view(), i), ok);
      if (!ok) throw std::logic_error("character not in the code page");
      out[n++] = static_cast<char>(b);
    }
    return out;
  }();
};
}  // namespace detail

namespace literals {
// "Versión:"_ansi is the Windows-1252 text; "Versión:"_oem the code page 850 one.
template <detail::Utf8Literal S>
constexpr std::string_view operator""_ansi() {
  using C = detail::Converted<kCp1252HighTable, S>;
  return {C::value.data(), C::length};
}
template <detail::Utf8Literal S>
Oem operator""_oem() {
  using C = detail::Converted<kCp850HighTable, S>;
  return Oem::raw(std::string(C::value.data(), C::length));
}
}  // namespace literals

}  // namespace platform
