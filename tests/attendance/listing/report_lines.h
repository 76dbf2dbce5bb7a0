// Reading a written listing back as readable lines, and writing the expected ones by column.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/codepage.h"

namespace listingtest {

inline const std::string kSetup = "\x1b" "E" "\x1b" "&k4S";

// A line made of texts (UTF-8) placed at their columns, blanks between.
inline std::string line(std::initializer_list<std::pair<int, std::string_view>> parts) {
  std::string oem;
  for (const auto& [column, text] : parts) {
    oem.resize(static_cast<std::size_t>(column), ' ');
    oem += platform::utf8_to_oem(text).str();
  }
  return platform::oem_to_utf8(platform::Oem::raw(oem));
}

inline std::string rule(int column, int width) {
  std::string text;
  for (int i = 0; i < width; ++i) text += "─";
  return line({{column, text}});
}

// Runs of lines one after the other.
inline std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// An employee's footer: the rule over the period's sums, the sums line, room to sign, and the
// name (UTF-8) under a rule of its length.
inline std::vector<std::string> footer(const std::string& sums, std::string_view name) {
  const int width = static_cast<int>(platform::utf8_to_oem(name).str().size());
  return {rule(26, 36), sums, "", "", "", "", rule(40, width), line({{40, name}})};
}

// The pages of a report (split at each form feed and its carriage return), each as its lines.
inline std::vector<std::vector<std::string>> pages_of(std::string_view bytes) {
  std::vector<std::vector<std::string>> pages(1);
  std::size_t at = 0;
  for (;;) {
    const auto end = bytes.find("\r\n", at);
    std::string_view piece = bytes.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    for (auto feed = piece.find("\f\r"); feed != std::string_view::npos; feed = piece.find("\f\r")) {
      pages.back().push_back(platform::oem_to_utf8(platform::Oem::raw(std::string(piece.substr(0, feed)))));
      pages.emplace_back();
      piece.remove_prefix(feed + 2);
    }
    pages.back().push_back(platform::oem_to_utf8(platform::Oem::raw(std::string(piece))));
    if (end == std::string_view::npos) return pages;
    at = end + 2;
  }
}

}  // namespace listingtest
