/*
 * Builds a sample header template and saves it to a file. It picks a set of six text rows from the
 * page size, orientation and lines per inch. Then it records a frame of boxes and six text lines,
 * the last holding the date, time and page number, while header editing is on. Finally it writes
 * the recorded items with PDFSAVEHEADER. The drawing calls only record items between
 * PDFEDITONHEADER and PDFEDITOFFHEADER, so their order there is the template's order.
 */
#include <array>

#include "pdf/box.h"
#include "pdf/header.h"
#include "pdf/numbers.h"
#include "pdf/page_setup.h"
#include "pdf/text.h"
#include "pdf/units.h"

namespace pdf {

namespace {

using LayoutRows = std::array<double, 6>;

// Rows of the six lines of the title block, by page layout.
constexpr std::array<LayoutRows, 7> kLayouts = {{
    {1, 2, 3, 4, 5, 6},
    {2.475, 4.0, 4.9, 6.4, 7.5, 64.0},
    {3.3, 5.4, 6.5, 8.6, 10.0, 85.35},
    {2.475, 4.0, 4.9, 6.4, 7.5, 48.9},
    {3.3, 5.4, 6.5, 8.6, 10.0, 65.2},
    {2.475, 4.0, 4.9, 6.4, 7.5, 82.0},
    {3.3, 5.4, 6.5, 8.6, 10.0, 109.35},
}};

// Layout 1, rows 1 to 6, is used for any other page size or a lines-per-inch value other than 6 or
// 8. Portrait LETTER at 6 lines per inch gives layout 2, whose last line is on row 64.
const LayoutRows& layout_for(const std::string& size, bool landscape, double lines_per_inch) {
  bool letter = size == "LETTER";
  bool legal = size == "LEGAL";
  int layout = 1;
  if (!landscape && letter && lines_per_inch == 6) layout = 2;
  else if (!landscape && letter && lines_per_inch == 8) layout = 3;
  else if (landscape && (letter || legal) && lines_per_inch == 6) layout = 4;
  else if (landscape && (letter || legal) && lines_per_inch == 8) layout = 5;
  else if (!landscape && legal && lines_per_inch == 6) layout = 6;
  else if (!landscape && legal && lines_per_inch == 8) layout = 7;
  // Layouts are numbered from 1, so the table index is one less.
  return kLayouts[static_cast<std::size_t>(layout - 1)];
}

struct BoxSpec {
  double top, left, bottom, right, border, shade;
};

// The frame, its inner line and three bands, in millimetres; `extra` lengthens legal pages.
std::array<BoxSpec, 5> title_boxes(bool landscape, double extra) {
  // Landscape swaps the page's long side from bottom to right, and `extra` lengthens that side.
  if (landscape)
    return {{{5, 5, 210, 274 + extra, 1, 0},
             {6.5, 6.5, 208.5, 272.5 + extra, 0.5, 0},
             {11.5, 9.5, 22, 269.5 + extra, 0.5, 5},
             {23, 9.5, 33.5, 269.5 + extra, 0.5, 5},
             {34.5, 9.5, 203.5, 269.5 + extra, 0.5, 0}}};
  return {{{5, 5, 274 + extra, 210, 1, 0},
           {6.5, 6.5, 272.5 + extra, 208.5, 0.5, 0},
           {11.5, 9.5, 22, 205.5, 0.5, 5},
           {23, 9.5, 33.5, 205.5, 0.5, 5},
           {34.5, 9.5, 267.5 + extra, 205.5, 0.5, 0}}};
}

}  // namespace

void PDFCREATEHEADER(AREPORT& report, const std::filesystem::path& file,
                     std::optional<std::string> page_size, std::optional<std::string> orientation,
                     std::optional<double> lines_per_inch, double columns) {
  std::string size = upper(page_size.value_or(report.page_size));
  bool landscape = upper(orientation.value_or(report.orientation)) == "L";
  const LayoutRows& rows = layout_for(size, landscape, lines_per_inch.value_or(report.lines_per_inch));
  // Legal pages are 76.2 mm longer than letter pages, and the boxes grow by that much.
  double extra = size == "LEGAL" ? 76.2 : 0;

  PDFEDITONHEADER(report);
  for (const auto& b : title_boxes(landscape, extra))
    PDFBOX(report, b.top, b.left, b.bottom, b.right, b.border, b.shade, "M");
  PDFSETFONT(report, "Helvetica", 1, 10);
  PDFATSAY(report, "Test Line 1", rows[0], 1, "R", true);
  PDFSETFONT(report, "Times", 1, 18);
  PDFCENTER(report, "Test Line 2", rows[1], std::nullopt, "R", true);
  PDFSETFONT(report, "Times", 1, 12);
  PDFCENTER(report, "Test Line 3", rows[2], std::nullopt, "R", true);
  PDFSETFONT(report, "Helvetica", 1, 10);
  PDFATSAY(report, "Test Line 4", rows[3], 1, "R", true);
  PDFATSAY(report, "Test Line 5", rows[4], 1, "R", true);
  // The date comes from the report's clock, formatted as dd/mm/yyyy, with the time in am/pm form.
  Moment now = report.clock();
  std::string today = zero_padded(now.day, 2) + "/" + zero_padded(now.month, 2) + "/" +
                      std::to_string(now.year);
  std::string time = zero_padded(now.hour, 2) + ":" + zero_padded(now.minute, 2) + ":" +
                     zero_padded(now.second, 2);
  PDFATSAY(report, today + " " + TIMEASAMPM(time), rows[5], 1, "R", true);
  // The "#pagenumber#" marker is stored as written and replaced with the page number when the
  // template is drawn.
  PDFRJUST(report, "Page: #pagenumber#", rows[5], columns, "R", true);
  PDFEDITOFFHEADER(report);
  PDFSAVEHEADER(report, file);
}

}  // namespace pdf
