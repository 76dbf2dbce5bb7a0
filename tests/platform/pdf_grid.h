// Reading a document of the print class back as its character grid: every text of a page's
// content at the row and column it was placed on, found from its position and its Courier size.
#pragma once

#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/window/pdf_print_grid.h"

namespace platformtest {

struct GridText {
  int row = 0;
  int column = 0;
  std::string text;  // UTF-8
  bool bold = false;
};

// Each page's texts, in the order they were drawn.
inline std::vector<std::vector<GridText>> grid_pages(const std::string& pdf, double page_height = 792) {
  std::map<int, bool> bold_fonts;  // by resource number /FoN
  static const std::regex font_object(R"(/Name /Fo(\d+)\r\n/BaseFont /(\S+))");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), font_object); it != std::sregex_iterator(); ++it)
    bold_fonts[std::stoi((*it)[1])] = (*it)[2].str().find("Bold") != std::string::npos;

  static const std::regex text_object(R"(BT (?:/Fo(\d+) ([\d.]+) Tf )?([\d.]+) ([\d.]+) Td \(((?:\\.|[^\\)])*)\) Tj ET)");
  std::vector<std::vector<GridText>> pages;
  for (std::size_t at = pdf.find("stream\r\n"); at != std::string::npos; at = pdf.find("stream\r\n", at)) {
    const std::size_t begin = at + 8;
    const std::size_t end = pdf.find("endstream", begin);
    const std::string content = pdf.substr(begin, end - begin);
    at = end + 9;
    auto& page = pages.emplace_back();
    int font = 0;
    double size = 0;
    for (auto it = std::sregex_iterator(content.begin(), content.end(), text_object); it != std::sregex_iterator(); ++it) {
      const auto& m = *it;
      if (m[1].matched) {
        font = std::stoi(m[1]);
        size = std::stod(m[2]);
      }
      const double x = std::stod(m[3]), y = std::stod(m[4]);
      std::string text;
      const std::string escaped = m[5];
      for (std::size_t i = 0; i < escaped.size(); ++i) text += escaped[i] == '\\' ? escaped[++i] : escaped[i];
      const double column_width = size * 0.6;
      const double margin = platform::PrintGrid::kMargin;
      page.push_back({static_cast<int>(std::lround((page_height - margin - y) / platform::PrintGrid::kRowHeight - 0.8)),
                      static_cast<int>(std::lround((x - margin) / column_width)), platform::ansi_to_utf8(text),
                      bold_fonts[font]});
    }
  }
  return pages;
}

// A page's texts as lines of the grid: each row's texts at their columns, blanks between
// (columns counted in characters of the texts' own grid).
inline std::vector<std::string> grid_lines(const std::vector<GridText>& page) {
  std::map<int, std::u32string> rows;
  int last = -1;
  for (const GridText& text : page) {
    std::u32string& row = rows[text.row];
    std::u32string wide;
    for (std::size_t i = 0; i < text.text.size();) wide += platform::decode_utf8(text.text, i);
    if (row.size() < text.column + wide.size()) row.resize(text.column + wide.size(), U' ');
    row.replace(static_cast<std::size_t>(text.column), wide.size(), wide);
    last = std::max(last, text.row);
  }
  std::vector<std::string> lines(static_cast<std::size_t>(last + 1));
  for (const auto& [row, wide] : rows) {
    std::string utf8;
    for (char32_t c : wide) utf8 += platform::encode_utf8(c);
    lines[static_cast<std::size_t>(row)] = utf8;
  }
  return lines;
}

// The texts drawn in bold on a page.
inline std::set<std::string> bold_texts(const std::vector<GridText>& page) {
  std::set<std::string> bold;
  for (const GridText& text : page)
    if (text.bold) bold.insert(text.text);
  return bold;
}

}  // namespace platformtest
