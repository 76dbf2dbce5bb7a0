// Single texts on the current page, text measuring, font styles and the row grid.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "pdf/report.h"

namespace pdf {

// Draws a text at a row and column. Units "R" (default): report rows and columns; unless
// `exact`, the row is first checked against the page end (PDFCHECKLINE) and the top margin
// is added. "M": millimetres from the top left. "D": points, the row from the bottom.
// The row defaults to the current row, the column to 0. "#pagenumber#" becomes the page
// number. While header templates are recorded, records an item and returns its name.
std::string PDFATSAY(AREPORT& report, std::string_view text, std::optional<double> row = {},
                     std::optional<double> column = {}, std::string_view units = "R",
                     bool exact = false, std::string_view item = "");
// As PDFATSAY, centred on the column (default the middle of the page).
std::string PDFCENTER(AREPORT& report, std::string_view text, std::optional<double> row = {},
                      std::optional<double> column = {}, std::string_view units = "R",
                      bool exact = false, std::string_view item = "");
// As PDFATSAY, ending at the column (default the right edge of the printable width).
std::string PDFRJUST(AREPORT& report, std::string_view text, std::optional<double> row = {},
                     std::optional<double> column = {}, std::string_view units = "R",
                     bool exact = false, std::string_view item = "");

// Width in millimetres in the current font and size (marks are not measured).
double PDFLEN(const AREPORT& report, std::string_view text);
// "NAME": the current family ("Times", "Helvetica", "Courier"); anything else: style 0..3.
std::variant<std::string, int> PDFGETFONTINFO(const AREPORT& report, std::string_view what);

void PDFNORMAL(AREPORT& report);
void PDFBOLD(AREPORT& report);
void PDFITALIC(AREPORT& report);
void PDFBOLDITALIC(AREPORT& report);

// Advances the current row by n; past the last row begins a new page at row 1.
double PDFNEWLINE(AREPORT& report, double n = 1);
// Makes `row` current, beginning a new page (and row 0) when it does not fit.
void PDFCHECKLINE(AREPORT& report, double row);

// Draws a text with its baseline at (x, y) points from the bottom left; the text has its
// page number already and may carry colour, reverse and underline marks.
void draw_text_at_points(AREPORT& report, std::string_view text, double x, double y);

}  // namespace pdf
