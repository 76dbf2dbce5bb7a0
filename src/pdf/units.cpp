/*
 * Converts positions between millimetres from the top left, report rows and columns, and PDF
 * points from the bottom left. All conversions use the report's page size, side margin, lines per
 * inch and column count. Rows go through lines per inch and 72 points per inch; columns are spread
 * evenly over the printable width.
 */
#include "pdf/units.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "pdf/template_value.h"

namespace pdf {

namespace {
constexpr double kPointsPerInch = 72.0;
constexpr double kMmPerInch = 25.4;
// The printable width leaves this many points free besides the side margins.
constexpr double kColumnSlack = 9.0;
}  // namespace

std::string upper(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return result;
}

// 25.4 mm is one inch, so 25.4 gives 72 points and 10 gives about 28.35.
double PDFM2X(double mm) { return mm * kPointsPerInch / kMmPerInch; }
double PDFM2Y(const AREPORT& report, double mm) { return report.page_height - PDFM2X(mm); }
double PDFX2M(double points) { return points * kMmPerInch / kPointsPerInch; }

double PDFR2D(const AREPORT& report, double row) {
  // At 6 lines per inch row 6 lies 72 points below the top, so the result is page_height - 72.
  return report.page_height - row * kPointsPerInch / report.lines_per_inch;
}

double PDFR2M(const AREPORT& report, double row) {
  return kMmPerInch * row / report.lines_per_inch;
}

int PDFM2R(const AREPORT& report, double mm) {
  // Truncates toward zero: at 6 lines per inch, 10 mm gives 2.36 and so row 2.
  return clamp_to_int(std::trunc(report.lines_per_inch * mm / kMmPerInch));
}

double columns_width_points(const AREPORT& report, double columns) {
  double printable = report.page_width - 2 * PDFM2X(report.side_margin) - kColumnSlack;
  // With a 595-point page, 10 mm margins and 80 columns, printable is 595 - 56.69 - 9 = 529.31,
  // and 40 columns are about 264.65 points.
  return (columns * 100 / report.columns) * printable / 100;
}

double column_to_points(const AREPORT& report, double column) {
  return PDFM2X(report.side_margin) + columns_width_points(report, column);
}

double column_to_mm(const AREPORT& report, double column) {
  return report.side_margin +
         (page_width_mm(report) - 2 * report.side_margin) * column / report.columns;
}

double page_width_mm(const AREPORT& report) { return PDFX2M(report.page_width); }

double page_height_in(const AREPORT& report, std::string_view units) {
  std::string u = upper(units);
  // Any letter other than R or M, "D" included, gives points.
  if (u == "R") return report.page_height / kPointsPerInch * report.lines_per_inch;
  if (u == "M") return PDFX2M(report.page_height);
  return report.page_height;
}

double rows_from(const AREPORT& report, double value, std::string_view units) {
  std::string u = upper(units);
  if (u == "R") return value;
  if (u == "M") return value * report.lines_per_inch / kMmPerInch;
  return value * report.lines_per_inch / kPointsPerInch;
}

}  // namespace pdf
