/*
 * Parses and cross-checks the options that only totales uses. read_totals_option returns nothing
 * for a name it does not own, so the caller can try its other options. It returns an empty string
 * when the value is accepted and a message when it is refused. check_totals_options then applies
 * the rule that ties separator and page to CSV.
 */
#include "totals_options.h"

#include <map>

namespace horalisctl {

std::optional<std::string> read_totals_option(const std::string& name, const std::string& value, TotalsOptions& totals) {
  static const std::map<std::string, TotalsFormat> kFormats = {
      {"csv", TotalsFormat::kCsv}, {"xlsx", TotalsFormat::kXlsx}, {"json", TotalsFormat::kJson}};
  static const std::map<std::string, char> kSeparators = {{";", ';'}, {",", ','}, {"tab", '\t'}};
  if (name == "--formato") {
    const auto found = kFormats.find(value);
    if (found == kFormats.end()) return "--formato debe ser csv, xlsx o json";
    totals.format = found->second;
  } else if (name == "--separador") {
    const auto found = kSeparators.find(value);
    if (found == kSeparators.end()) return "--separador debe ser ';', ',' o tab";
    totals.separator = found->second;
  } else {
    return std::nullopt;
  }
  return "";
}

std::string check_totals_options(const TotalsOptions& totals) {
  // A separator or page is refused with xlsx or json, even when it is set to the CSV defaults.
  if (totals.format != TotalsFormat::kCsv && (totals.separator || totals.utf8))
    return "--separador y --codificacion son solo para --formato csv";
  return "";
}

}  // namespace horalisctl
