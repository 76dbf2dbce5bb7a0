#include "platform/text/oem_case.h"

#include <array>
#include <string>
#include <utility>

namespace platform {
namespace {

// Lower-case letter and its capital in code page 850.
constexpr std::array<std::pair<unsigned char, unsigned char>, 15> kAccented = {{
    {0xA0, 0xB5},  // á Á
    {0x82, 0x90},  // é É
    {0xA1, 0xD6},  // í Í
    {0xA2, 0xE0},  // ó Ó
    {0xA3, 0xE9},  // ú Ú
    {0x81, 0x9A},  // ü Ü
    {0xA4, 0xA5},  // ñ Ñ
    {0x85, 0xB7},  // à À
    {0x8A, 0xD4},  // è È
    {0x95, 0xE3},  // ò Ò
    {0x87, 0x80},  // ç Ç
    {0x83, 0xB6},  // â Â
    {0x88, 0xD2},  // ê Ê
    {0x93, 0xE2},  // ô Ô
    {0x8B, 0xD8},  // ï Ï
}};

Oem map_bytes(const Oem& text, unsigned char (*f)(unsigned char)) {
  std::string out = text.str();
  for (char& c : out) c = static_cast<char>(f(static_cast<unsigned char>(c)));
  return Oem::raw(std::move(out));
}

}  // namespace

unsigned char oem_upper(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  for (auto [lower, upper] : kAccented)
    if (c == lower) return upper;
  return c;
}

unsigned char oem_lower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  for (auto [lower, upper] : kAccented)
    if (c == upper) return lower;
  return c;
}

bool oem_is_letter(unsigned char c) { return oem_upper(c) != oem_lower(c); }
bool oem_is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

Oem upper(const Oem& text) { return map_bytes(text, oem_upper); }
Oem lower(const Oem& text) { return map_bytes(text, oem_lower); }

}  // namespace platform
