/*
 * Maps printer paper codes to page sizes in points and places text on a page. Columns split the
 * width inside the margins equally, and rows of fixed height count down from the top. The font
 * size makes each Courier letter exactly one column wide, and landscape swaps width and height
 * first.
 */
#include "platform/window/pdf_print_grid.h"

#include <array>

namespace platform {
namespace {

constexpr double kPointsPerInch = 72;
// Courier's letters are 600 thousandths of the size wide.
constexpr double kCourierAdvance = 0.6;
// The baseline sits this far into its row, leaving the rest for descenders.
constexpr double kAscent = 0.8;

struct PaperCode {
  int code;
  const char* name;
  double width_inches, height_inches;
};

constexpr std::array<PaperCode, 5> kPapers = {{{1, "LETTER", 8.5, 11.0},
                                               {5, "LEGAL", 8.5, 14.0},
                                               {7, "EXECUTIVE", 7.25, 10.5},
                                               {8, "A3", 11.69, 16.54},
                                               {9, "A4", 8.27, 11.69}}};

}  // namespace

std::optional<PrintPaper> paper_of_code(int code) {
  for (const auto& paper : kPapers)
    if (paper.code == code)
      return PrintPaper{paper.name, paper.width_inches * kPointsPerInch, paper.height_inches * kPointsPerInch};
  return std::nullopt;
}

PrintGrid::PrintGrid(const PrintPaper& paper, bool landscape)
    : width_(landscape ? paper.height : paper.width), height_(landscape ? paper.width : paper.height) {}

// Truncates to whole rows: on portrait Letter, (792 - 72) / 10 gives 72 rows.
int PrintGrid::rows() const { return static_cast<int>((height_ - 2 * kMargin) / kRowHeight); }

double PrintGrid::column_width(int characters_per_line) const {
  return (width_ - 2 * kMargin) / characters_per_line;
}

double PrintGrid::x(int column, int characters_per_line) const {
  return kMargin + column * column_width(characters_per_line);
}

// PDF points grow upward, so row 0 is the highest; on portrait Letter its baseline is 792 - 36 - 8
// = 748.
double PrintGrid::baseline(int row) const { return height_ - kMargin - (row + kAscent) * kRowHeight; }

double PrintGrid::font_size(int characters_per_line) const {
  // At 80 characters on portrait Letter a column is (612 - 72) / 80 = 6.75 points, so the size is
  // 11.25.
  return column_width(characters_per_line) / kCourierAdvance;
}

}  // namespace platform
