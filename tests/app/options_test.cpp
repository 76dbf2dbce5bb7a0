/*
 * Tests parse_options for single options: the section code, the listing encoding, the server
 * choice, and the format, separator and page that totales accepts. Each test builds a command line
 * that is valid on its own, adds the option under test, and checks either the parsed field or that
 * there are no options and the error is set. The listing and totals helpers give the base command
 * lines.
 */
#include "horalisctl/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using horalisctl::Encoding;
using horalisctl::parse_options;

// A listado command line that parses on its own, for 01/07/2019 to 02/07/2019, with `more`
// appended after it.
std::vector<std::string> listing(std::vector<std::string> more) {
  std::vector<std::string> arguments = {"listado", "--usuario", "jefe", "--desde", "01/07/2019", "--hasta", "02/07/2019"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

TEST(Options, SectionIsACodeOfDigitsOnly) {
  struct Case {
    std::string value;
    std::optional<long long> section;  // none: refused
  };
  // Leading zeros are dropped ("012" is 12). Up to nine digits are taken, so 999999999 passes and
  // the ten-digit 1000000000 is refused. A sign, a space, a comma or an empty value is refused,
  // and the error must name --seccion.
  for (const Case& c : {Case{"2", 2}, Case{"012", 12}, Case{"999999999", 999999999}, Case{"2abc", std::nullopt},
                        Case{"", std::nullopt}, Case{" 2", std::nullopt}, Case{"-2", std::nullopt},
                        Case{"1,2", std::nullopt}, Case{"1000000000", std::nullopt}}) {
    SCOPED_TRACE(c.value);
    const auto parsed = parse_options(listing({"--seccion", c.value}));
    if (c.section) {
      ASSERT_TRUE(parsed.options) << parsed.error;
      EXPECT_EQ(parsed.options->section, c.section);
    } else {
      EXPECT_FALSE(parsed.options);
      EXPECT_NE(parsed.error.find("--seccion"), std::string::npos) << parsed.error;
    }
  }
}

TEST(Options, EncodingIsUtf8Or850AndOnlyForTheListing) {
  // Without --codificacion the encoding stays unset, leaving the choice to the output.
  EXPECT_EQ(parse_options(listing({})).options->encoding, std::nullopt);
  EXPECT_EQ(parse_options(listing({"--codificacion", "utf8"})).options->encoding, Encoding::kUtf8);
  EXPECT_EQ(parse_options(listing({"--codificacion", "850"})).options->encoding, Encoding::kCp850);
  // An unknown page, a missing value, and the option given to importar are all refused.
  for (const auto& refused : {listing({"--codificacion", "latin1"}), listing({"--codificacion"}),
                              std::vector<std::string>{"importar", "--usuario", "jefe", "--codificacion", "utf8"}}) {
    const auto parsed = parse_options(refused);
    EXPECT_FALSE(parsed.options);
    EXPECT_FALSE(parsed.error.empty());
  }
}

TEST(Options, ServerIsOneOfTheSettingsOrAuto) {
  struct Case {
    std::string value;
    std::optional<int> connection;  // none: refused
  };
  // local, remoto1 and remoto2 map to connections 1, 2 and 3, and "auto" to kAnyServer. The match
  // is case-sensitive, since "AUTO" is refused, and a refusal's message mentions "auto".
  for (const Case& c : {Case{"local", 1}, Case{"remoto1", 2}, Case{"remoto2", 3}, Case{"auto", horalisctl::kAnyServer},
                        Case{"remoto3", std::nullopt}, Case{"AUTO", std::nullopt}}) {
    SCOPED_TRACE(c.value);
    const auto parsed = parse_options({"importar", "--usuario", "jefe", "--servidor", c.value});
    if (c.connection) {
      ASSERT_TRUE(parsed.options) << parsed.error;
      EXPECT_EQ(parsed.options->connection, *c.connection);
    } else {
      EXPECT_FALSE(parsed.options);
      EXPECT_NE(parsed.error.find("auto"), std::string::npos) << parsed.error;
    }
  }
}

}  // namespace

namespace {

// A totales command line for all of July 2019, with `more` appended after it.
std::vector<std::string> totals(std::vector<std::string> more) {
  std::vector<std::string> arguments = {"totales", "--usuario", "jefe", "--desde", "01/07/2019", "--hasta", "31/07/2019"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

TEST(Options, TotalsTakeAFormatAndForCsvASeparatorAndAPage) {
  // With no --formato the format is CSV, and the separator stays unset until --separador gives
  // one.
  const auto plain = parse_options(totals({"--seccion", "2", "--salida", "julio.csv"}));
  ASSERT_TRUE(plain.options) << plain.error;
  EXPECT_EQ(plain.options->command, "totales");
  EXPECT_EQ(plain.options->totals.format, horalisctl::TotalsFormat::kCsv);
  EXPECT_EQ(plain.options->totals.separator, std::nullopt);
  const auto csv = parse_options(totals({"--separador", "tab", "--codificacion", "utf8"}));
  ASSERT_TRUE(csv.options) << csv.error;
  // The word "tab" gives a tab character, and --codificacion utf8 sets the totals' utf8 flag.
  EXPECT_EQ(csv.options->totals.separator, '\t');
  EXPECT_EQ(csv.options->totals.utf8, true);
  EXPECT_EQ(parse_options(totals({"--formato", "xlsx"})).options->totals.format, horalisctl::TotalsFormat::kXlsx);
  EXPECT_EQ(parse_options(totals({"--formato", "json"})).options->totals.format, horalisctl::TotalsFormat::kJson);

  // Refused cases: the format pdf, the separator "|", the page 850, a separator with json,
  // --impresora, both --rut and --seccion, a missing --hasta, and --formato on listado.
  for (const auto& refused :
       {totals({"--formato", "pdf"}), totals({"--separador", "|"}), totals({"--codificacion", "850"}),
        totals({"--formato", "json", "--separador", ","}), totals({"--impresora"}), totals({"--rut", "1", "--seccion", "2"}),
        std::vector<std::string>{"totales", "--usuario", "jefe", "--desde", "01/07/2019"},
        listing({"--formato", "csv"})}) {
    const auto parsed = parse_options(refused);
    EXPECT_FALSE(parsed.options) << refused.back();
    EXPECT_FALSE(parsed.error.empty());
  }
}

}  // namespace
