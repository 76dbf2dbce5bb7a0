/*
 * Writes a Sheet as CSV text: the headings line first, then one line per row, each ending in CR
 * LF. Heading cells and cells past the end of `kinds` are treated as text, so only they and text
 * columns get the apostrophe that keeps them from being read as a formula. Quoting happens after
 * that prefix, so a quoted field keeps its apostrophe inside the quotes.
 */
#include "attendance/totals/totals_csv.h"

namespace attendance {
namespace {

bool formula_start(const std::string& text) {
  return !text.empty() && std::string("=+-@\t\r").find(text.front()) != std::string::npos;
}

std::string field(std::string text, platform::CellKind kind, char separator) {
  if (kind == platform::CellKind::kText && formula_start(text)) text.insert(0, "'");
  // Example with ';': `a;"b"` becomes `"a;""b"""`; `abc` is written as it stands.
  if (text.find_first_of(std::string("\"\r\n") + separator) == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string line(const std::vector<std::string>& cells, const platform::Sheet& sheet, bool headings, char separator) {
  std::string text;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const auto kind = headings || c >= sheet.kinds.size() ? platform::CellKind::kText : sheet.kinds[c];
    text += (c == 0 ? "" : std::string(1, separator)) + field(cells[c], kind, separator);
  }
  return text + "\r\n";
}

}  // namespace

std::string totals_csv(const platform::Sheet& sheet, char separator) {
  std::string csv = line(sheet.headings, sheet, true, separator);
  for (const auto& row : sheet.rows) csv += line(row, sheet, false, separator);
  return csv;
}

}  // namespace attendance
