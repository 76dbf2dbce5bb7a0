/*
 * Checks the conversions between the ANSI and OEM code pages and UTF-8: the _ansi and _oem
 * literals, the round trip of the Spanish letters, the '?' put in place of characters the target
 * page lacks, and the Oem helpers for trimming and fixed widths.
 */
#include "platform/text/codepage.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::literals;

TEST(CodePage, LiteralsConvertAtCompileTime) {
  // A static_assert compiles only if _ansi yields a constant expression, so this proves the
  // conversion happens at compile time.
  static_assert("Versión:"_ansi == std::string_view("Versi\xF3n:"));
  EXPECT_EQ("Versión:"_oem.str(), "Versi\xA2n:");
  EXPECT_EQ("ñÑ┌─┐"_oem.str(), "\xA4\xA5\xDA\xC4\xBF");
}

TEST(CodePage, AnsiAndOemRoundTripTheSpanishLetters) {
  const std::string ansi = "\xE1\xE9\xED\xF3\xFA\xF1\xD1\xC1\xC9\xCD\xD3\xDA\xFC\xDC\xBF\xA1";
  Oem oem = to_oem(ansi);
  EXPECT_EQ(oem.str(), "\xA0\x82\xA1\xA2\xA3\xA4\xA5\xB5\x90\xD6\xE0\xE9\x81\x9A\xA8\xAD");
  EXPECT_EQ(to_ansi(oem), ansi);
  EXPECT_EQ(oem_to_utf8(oem), "áéíóúñÑÁÉÍÓÚüÜ¿¡");
}

TEST(CodePage, CharactersTheOtherPageLacksBecomeQuestionMarks) {
  EXPECT_EQ(to_oem("\x80").str(), "?");                 // euro sign
  // Oem::raw takes the bytes as already being in the OEM page, without converting them.
  EXPECT_EQ(to_ansi(Oem::raw("\xDA\xC4")), "??");      // frame characters
  EXPECT_EQ(utf8_to_oem("a\xFF" "b").str(), "a?b");   // broken UTF-8
}

TEST(CodePage, OemHelpers) {
  EXPECT_EQ(Oem::raw("  ab ").trimmed().str(), "ab");
  // fit pads with blanks up to the width and cuts anything past it.
  EXPECT_EQ(Oem::raw("abc").fit(5).str(), "abc  ");
  EXPECT_EQ(Oem::raw("abcdef").fit(3).str(), "abc");
  EXPECT_TRUE(Oem::raw("   ").trimmed().empty());
}
