#include "platform/text/spanish_order.h"

namespace platform {
namespace {

constexpr char kEnye = 1;

// The plain capital a Windows-1252 letter sorts as (kEnye for Ñ); 0 for everything else.
char base_letter(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c);
  if (c == 0xFF) return 'Y';  // ÿ
  if (c == 0xDF || c == 0xF7) return 0;  // ß and ÷ have no capital
  if (c >= 0xE0) c = static_cast<unsigned char>(c - 0x20);  // accented small letters
  if (c >= 0xC0 && c <= 0xC5) return 'A';
  if (c == 0xC7) return 'C';
  if (c >= 0xC8 && c <= 0xCB) return 'E';
  if (c >= 0xCC && c <= 0xCF) return 'I';
  if (c == 0xD1) return kEnye;
  if ((c >= 0xD2 && c <= 0xD6) || c == 0xD8) return 'O';
  if (c >= 0xD9 && c <= 0xDC) return 'U';
  if (c == 0xDD) return 'Y';
  return 0;
}

// Blanks, digits and punctuation below 'A' keep their places before the letters; each letter
// takes two weights so that Ñ fits between N and O; what is left sorts after Z.
unsigned char weight(unsigned char c) {
  if (c < 'A') return c;
  if (const char base = base_letter(c); base != 0) {
    const bool enye = base == kEnye;
    return static_cast<unsigned char>('A' + 2 * ((enye ? 'N' : base) - 'A') + (enye ? 1 : 0));
  }
  constexpr unsigned char kAfterZ = 'A' + 2 * ('Z' - 'A') + 1;
  return static_cast<unsigned char>(kAfterZ + (c >> 2));
}

}  // namespace

std::string spanish_order_key(const Oem& text) {
  std::string key = to_ansi(text);
  for (char& c : key) c = static_cast<char>(weight(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace platform
