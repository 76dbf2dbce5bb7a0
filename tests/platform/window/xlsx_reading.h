// Reads back what an exported .xlsx holds, through `unzip -p`: the text of each cell by its
// reference ("A4"), whether the cell has a style of its own (the bold headings) and whether it
// holds a number rather than a text.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/os/system.h"

namespace platformtest {

struct SheetCell {
  std::string text;  // UTF-8; a number as the file writes it
  bool styled = false;
  bool number = false;
};

inline std::string zip_member(const std::string& path, const std::string& member) {
  auto end = platform::run_program({"unzip", "-p", path, member}, platform::ChildOutput::Capture);
  EXPECT_TRUE(end.ok()) << end.error();
  if (!end.ok()) return {};
  EXPECT_EQ(end.value().exit_status, 0) << "unzip -p " << path << " " << member;
  return end.value().output;
}

inline std::string xml_unescaped(std::string text) {
  const std::pair<std::string, std::string> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                                          {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities)
    for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + plain.size()))
      text.replace(at, entity.size(), plain);
  return text;
}

// Every <t> of every <si> of the shared strings, in order.
inline std::vector<std::string> shared_strings(const std::string& xml) {
  std::vector<std::string> strings;
  for (std::size_t si = xml.find("<si>"); si != std::string::npos; si = xml.find("<si>", si + 1)) {
    const std::size_t t = xml.find('>', xml.find("<t", si)) + 1;
    strings.push_back(xml_unescaped(xml.substr(t, xml.find("</t>", t) - t)));
  }
  return strings;
}

inline std::map<std::string, SheetCell> sheet_cells(const std::string& path) {
  const std::vector<std::string> strings = shared_strings(zip_member(path, "xl/sharedStrings.xml"));
  const std::string sheet = zip_member(path, "xl/worksheets/sheet1.xml");
  std::map<std::string, SheetCell> cells;
  for (std::size_t c = sheet.find("<c r=\""); c != std::string::npos; c = sheet.find("<c r=\"", c + 1)) {
    const std::size_t ref = c + 6;
    const std::string name = sheet.substr(ref, sheet.find('"', ref) - ref);
    const std::string open_tag = sheet.substr(c, sheet.find('>', c) - c);
    const std::size_t v = sheet.find("<v>", c) + 3;
    const std::string value = sheet.substr(v, sheet.find("</v>", v) - v);
    const bool shared = open_tag.find(" t=\"s\"") != std::string::npos;
    const std::size_t index = shared ? std::stoul(value) : strings.size();
    cells[name] = {shared ? (index < strings.size() ? strings[index] : "?") : value,
                   open_tag.find(" s=\"") != std::string::npos, !shared};
  }
  return cells;
}

// The styles declare a bold font.
inline bool has_bold_font(const std::string& path) {
  return zip_member(path, "xl/styles.xml").find("<b/>") != std::string::npos;
}

}  // namespace platformtest
