// A CSV parser for reading back what a command wrote: fields split at the separator outside
// quotes, quoted fields with their quotes doubled, records ended by CR LF or LF.
#pragma once

#include <string>
#include <vector>

namespace apptest {

using CsvRecords = std::vector<std::vector<std::string>>;

inline CsvRecords parse_csv(const std::string& text, char separator) {
  CsvRecords records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') field += c;
      else if (i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
      else quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      record.push_back(field);
      field.clear();
    } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      if (c == '\r') ++i;
      record.push_back(field);
      records.push_back(record);
      record.clear();
      field.clear();
    } else {
      field += c;
    }
  }
  if (!field.empty() || !record.empty()) {
    record.push_back(field);
    records.push_back(record);
  }
  return records;
}

}  // namespace apptest
