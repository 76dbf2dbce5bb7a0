/*
 * Converts single-byte text between Windows-1252, code page 850 and UTF-8 by way of Unicode code
 * points. Page-to-page conversion uses a pair of 256-entry tables built on first use. UTF-8
 * conversion looks each byte or code point up in a page's high table. Every page character stays
 * one byte.
 */
#include "platform/text/codepage.h"

#include "platform/text/trim.h"

namespace platform {

namespace {

// One table from each page to the other, built once from the Unicode tables.
struct Crossing {
  std::array<unsigned char, 256> ansi_to_oem{};
  std::array<unsigned char, 256> oem_to_ansi{};
  // Each byte maps through its Unicode code point; when the other page lacks it, byte_for's
  // fallback '?' is stored and the ok flag is ignored. Bytes below 0x80 map to themselves.
  Crossing() {
    for (int b = 0; b < 256; ++b) {
      bool ok = false;
      ansi_to_oem[b] = byte_for(kCp850HighTable, code_point_of(kCp1252HighTable, b), ok);
      oem_to_ansi[b] = byte_for(kCp1252HighTable, code_point_of(kCp850HighTable, b), ok);
    }
  }
};

const Crossing& crossing() {
  static const Crossing c;
  return c;
}

std::string page_to_utf8(std::string_view bytes, const std::array<char32_t, 128>& page) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char b : bytes) {
    char32_t cp = code_point_of(page, b);
    // A byte whose table entry is 0 has no character and is written as '?'.
    out += encode_utf8(cp ? cp : U'?');
  }
  return out;
}

std::string utf8_to_page(std::string_view utf8, const std::array<char32_t, 128>& page) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    bool ok = false;
    // decode_utf8 advances i past the sequence; an invalid sequence decodes as U+FFFD, which
    // neither page holds, so it also becomes '?'.
    out += static_cast<char>(byte_for(page, decode_utf8(utf8, i), ok));
  }
  return out;
}

}  // namespace

// Example: U+00F1 (ñ) needs two bytes: 0xC0|(0xF1>>6) = 0xC3 and 0x80|(0xF1&0x3F) = 0xB1.
std::string encode_utf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

Oem Oem::trimmed() const { return raw(trim(bytes_)); }

Oem to_oem(std::string_view ansi) {
  // The output has exactly as many bytes as the input, so screen columns keep their places.
  std::string out(ansi.size(), ' ');
  for (std::size_t i = 0; i < ansi.size(); ++i)
    out[i] = static_cast<char>(crossing().ansi_to_oem[static_cast<unsigned char>(ansi[i])]);
  return Oem::raw(std::move(out));
}

std::string to_ansi(const Oem& oem) {
  std::string out(oem.size(), ' ');
  for (std::size_t i = 0; i < oem.size(); ++i)
    out[i] = static_cast<char>(crossing().oem_to_ansi[static_cast<unsigned char>(oem[i])]);
  return out;
}

std::string oem_to_utf8(const Oem& oem) { return page_to_utf8(oem.str(), kCp850HighTable); }
std::string ansi_to_utf8(std::string_view ansi) { return page_to_utf8(ansi, kCp1252HighTable); }
std::string utf8_to_ansi(std::string_view utf8) { return utf8_to_page(utf8, kCp1252HighTable); }
Oem utf8_to_oem(std::string_view utf8) { return Oem::raw(utf8_to_page(utf8, kCp850HighTable)); }

}  // namespace platform
