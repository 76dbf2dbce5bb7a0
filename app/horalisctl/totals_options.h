// The options of horalisctl totales beyond those it shares with listado: the file format, and
// the CSV's separator and page.
#pragma once

#include <optional>
#include <string>

namespace horalisctl {

enum class TotalsFormat { kCsv, kXlsx, kJson };

struct TotalsOptions {
  TotalsFormat format = TotalsFormat::kCsv;  // --formato
  std::optional<char> separator;             // --separador; none: ';'
  std::optional<bool> utf8;                  // --codificacion utf8 (true) or 1252; none: 1252
};

// Reads --formato or --separador (the csv's page comes with --codificacion). Nothing when `name`
// is none of them; otherwise what is wrong with the value (UTF-8), empty when it is right.
std::optional<std::string> read_totals_option(const std::string& name, const std::string& value, TotalsOptions& totals);

// Rules between those options; empty when they hold.
std::string check_totals_options(const TotalsOptions& totals);

}  // namespace horalisctl
