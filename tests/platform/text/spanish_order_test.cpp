/*
 * Checks spanish_order_key, whose keys ignore case and accents yet sort Ñ after every N word and
 * before O, and place blanks and punctuation before letters and digits before letters.
 */
#include "platform/text/spanish_order.h"

#include <gtest/gtest.h>

using namespace platform::literals;

namespace {

// Turns the key into a std::string so EXPECT_LT compares keys byte by byte.
std::string key(const platform::Oem& text) { return platform::spanish_order_key(text); }

TEST(SpanishOrder, IgnoresCaseAndAccentsButKeepsEnyeBetweenNAndO) {
  const std::pair<platform::Oem, platform::Oem> same[] = {
      {"Álvarez"_oem, "ALVAREZ"_oem}, {"cortés"_oem, "CORTES"_oem}, {"Müller"_oem, "MULLER"_oem},
      {"ñuñoa"_oem, "ÑUÑOA"_oem}, {"Çà"_oem, "CA"_oem}};
  // Each pair must produce identical keys; when they differ, the message shows the first text.
  for (const auto& [a, b] : same) EXPECT_EQ(key(a), key(b)) << a.str();

  const std::pair<platform::Oem, platform::Oem> ordered[] = {
      {"ÁLVAREZ"_oem, "VÁSQUEZ"_oem}, {"CÁCERES"_oem, "CORTÉS"_oem}, {"NUNEZ"_oem, "NUÑEZ"_oem},
      {"NZ"_oem, "Ñ"_oem},           {"Ñ"_oem, "O"_oem},            {"PEÑA"_oem, "PEREZ"_oem},
      {"ROJAS A"_oem, "ROJASA"_oem}, {"O'HIGGINS"_oem, "OA"_oem},   {"100"_oem, "A"_oem}};
  for (const auto& [a, b] : ordered) EXPECT_LT(key(a), key(b)) << a.str() << " < " << b.str();
}

}  // namespace
