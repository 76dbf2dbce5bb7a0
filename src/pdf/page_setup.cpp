/*
 * Keeps the page size, orientation and lines per inch of the open document in step, and selects
 * fonts. Each geometry setter ends in PDFPAGESIZE, which rebuilds width, height and last row from
 * the size name. Orientation and lines per inch therefore take effect through it. Font selection
 * numbers a font's object on first use and lists the font for the current page.
 */
#include "pdf/page_setup.h"

#include <array>
#include <cmath>

#include "pdf/header.h"
#include "pdf/numbers.h"
#include "pdf/units.h"

namespace pdf {

namespace {

struct PageSize {
  std::string_view name;
  double width_inches;
  double height_inches;
};

// Sizes are in inches. Names are matched by prefix in this order, so "C" gives COM10 rather than
// C5, and "JPOST" gives JPOST, not JPOSTD.
constexpr std::array<PageSize, 15> kPageSizes = {{
    {"LETTER", 8.5, 11.0},   {"LEGAL", 8.5, 14.0},    {"LEDGER", 11.0, 17.0},
    {"EXECUTIVE", 7.25, 10.5}, {"A4", 8.27, 11.69},   {"A3", 11.69, 16.54},
    {"JIS B4", 10.12, 14.33}, {"JIS B5", 7.16, 10.12}, {"JPOST", 3.94, 5.83},
    {"JPOSTD", 5.83, 7.87},  {"COM10", 4.12, 9.5},    {"MONARCH", 3.87, 7.5},
    {"C5", 6.38, 9.01},      {"DL", 4.33, 8.66},      {"B5", 6.93, 9.84},
}};

const PageSize& find_page_size(std::string_view name) {
  std::string wanted = upper(name);
  for (const auto& size : kPageSizes)
    if (size.name.starts_with(wanted)) return size;
  return kPageSizes[0];
}

bool is_valid_lpi(double value) {
  static constexpr std::array<double, 10> valid = {1, 2, 3, 4, 6, 8, 12, 16, 24, 48};
  for (double v : valid)
    if (value == v) return true;
  return false;
}

}  // namespace

double full_last_row(const AREPORT& report) {
  // Letter at 6 lines per inch: 792 / 72 * 6 - 1 = 65.
  return report.page_height / 72.0 * report.lines_per_inch - 1;
}

void PDFPAGESIZE(AREPORT& report, std::string_view name) {
  const PageSize& size = find_page_size(name);
  report.page_size = std::string(size.name);
  double width = size.width_inches * 72.0;
  double height = size.height_inches * 72.0;
  // Landscape swaps the two dimensions.
  bool landscape = report.orientation == "L";
  report.page_width = landscape ? height : width;
  report.page_height = landscape ? width : height;
  report.last_row = full_last_row(report);
}

void PDFPAGEORIENT(AREPORT& report, std::string_view orientation) {
  report.orientation = upper(orientation) == "L" ? "L" : "P";
  PDFPAGESIZE(report, report.page_size);
}

void PDFSETLPI(AREPORT& report, double lines_per_inch) {
  report.lines_per_inch = is_valid_lpi(lines_per_inch) ? lines_per_inch : 6;
  PDFPAGESIZE(report, report.page_size);
}

int font_index(std::string_view family, int style) {
  if (style < 0 || style > 3) style = 0;
  std::string name = upper(family);
  // Times takes 1..4, Helvetica 5..8 and any other family 9..12.
  if (name == "TIMES") return style + 1;
  if (name == "HELVETICA") return style + 5;
  return style + 9;
}

int document_font_position(const AREPORT& report, int font) {
  for (std::size_t i = 0; i < report.document_fonts.size(); ++i)
    if (report.document_fonts[i].font == font) return static_cast<int>(i) + 1;
  return 0;
}

void select_font(AREPORT& report, int font, double size) {
  report.font = font;
  report.font_size = size;
  // A font is appended each time it is selected; the page resources list it once.
  report.page_fonts.push_back(font);
  if (document_font_position(report, font) == 0)
    report.document_fonts.push_back({font, ++report.next_object});
}

std::string PDFSETFONT(AREPORT& report, std::string_view family, int style, double size,
                       std::string_view item) {
  if (report.header_editing)
    return PDFHEADER(report, "PDFSETFONT", item, {std::string(family), style, size});
  select_font(report, font_index(family, style), size);
  return "";
}

int PDFPAGENUMBER(AREPORT& report, int n) {
  if (n > 0) report.page_number = n;
  return report.page_number;
}

}  // namespace pdf
