// Conversions between the writer's units: "M" millimetres from the top left, "R" report rows
// and columns, "D" PDF points.
#pragma once

#include <string>
#include <string_view>

#include "pdf/report.h"

namespace pdf {

double PDFM2X(double mm);                          // mm -> points
double PDFM2Y(const AREPORT& report, double mm);   // mm from the top -> points from the bottom
double PDFX2M(double points);                      // points -> mm
double PDFR2D(const AREPORT& report, double row);  // row -> points from the bottom
double PDFR2M(const AREPORT& report, double row);  // row -> mm from the top
int PDFM2R(const AREPORT& report, double mm);      // mm from the top -> whole row

// Column k of the report grid, from the left edge of the page.
double column_to_points(const AREPORT& report, double column);
double column_to_mm(const AREPORT& report, double column);
// A width of k columns, in points.
double columns_width_points(const AREPORT& report, double columns);

double page_width_mm(const AREPORT& report);
// Page height in the given units ("R" rows, "M" mm, "D" points).
double page_height_in(const AREPORT& report, std::string_view units);
// A vertical distance in the given units, as rows.
double rows_from(const AREPORT& report, double value, std::string_view units);

// Units letters are compared in upper case.
std::string upper(std::string_view text);

}  // namespace pdf
